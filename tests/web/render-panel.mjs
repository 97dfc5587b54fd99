// Draws the page with the tool window's panel, opened from a link that
// asks 初值 for an interval of 1 ms at 12 MHz, for the README:
// node tests/web/render-panel.mjs PAGE.html OUT.png
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { chromium } from 'playwright-core';

const [pagePath, outPath] = process.argv.slice(2);
const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'quenzar-chromium-'));
const context = await chromium.launchPersistentContext(profile, {
  executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
  headless: true,
  ignoreDefaultArgs: ['--hide-scrollbars'],
  args: ['--no-sandbox', '--disable-background-networking', '--disable-component-update',
         '--disable-sync', '--no-first-run', '--disable-quic'],
  viewport: { width: 760, height: 580 },
});
try {
  const page = context.pages()[0] ?? await context.newPage();
  const question = new URLSearchParams({ 页: '初值', 初值晶振: '12', 初值问法: '溢出间隔 ms', 初值数值: '1' });
  await page.goto('file://' + path.resolve(pagePath) + '#' + question.toString());
  await page.waitForSelector('#panel:not([hidden])');
  await page.waitForFunction(() => document.querySelector('[data-name="初值代码"]').value !== '');
  await page.screenshot({ path: outPath });
  console.log('wrote ' + outPath);
} finally {
  await context.close();
  fs.rmSync(profile, { recursive: true, force: true });
}
