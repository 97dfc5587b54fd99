// Draws the page's window in chromium after the default search, for the
// README: node tests/web/render-page.mjs PAGE.html OUT.png
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { chromium } from 'playwright-core';

const [pagePath, outPath] = process.argv.slice(2);
const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'quenzar-chromium-'));
const context = await chromium.launchPersistentContext(profile, {
  executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
  headless: true,
  // The results box's scroll bar is part of the window's look.
  ignoreDefaultArgs: ['--hide-scrollbars'],
  args: ['--no-sandbox', '--disable-background-networking', '--disable-component-update',
         '--disable-sync', '--no-first-run', '--disable-quic'],
  viewport: { width: 480, height: 440 },
});
try {
  const page = context.pages()[0] ?? await context.newPage();
  await page.goto('file://' + path.resolve(pagePath));
  await page.waitForSelector('#window:not([hidden])');
  await page.locator('[data-name="开始计算"]').click();
  await page.locator('#message-box[open] .push').click();
  await page.locator('#message-box').waitFor({ state: 'hidden' });
  await page.locator('[data-name="编辑框1"]').focus();
  await page.evaluate(() => new Promise((resolve) => requestAnimationFrame(() => setTimeout(resolve, 50))));
  await page.locator('#window').screenshot({ path: outPath });
  console.log('wrote ' + outPath);
} finally {
  await context.close();
  fs.rmSync(profile, { recursive: true, force: true });
}
