// Draws the page in chromium for the README:
//   node tests/web/render-page.mjs PAGE.html OUT.png          the window after the default search
//   node tests/web/render-page.mjs PAGE.html OUT.png --panel  the tool window's panel, opened from
//                                                            a link that asks 初值 for an interval
//                                                            of 1 ms at 12 MHz
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { chromium } from 'playwright-core';

const [pagePath, outPath, which] = process.argv.slice(2);
const panel = which === '--panel';
const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'quenzar-chromium-'));
const context = await chromium.launchPersistentContext(profile, {
  executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
  headless: true,
  // The results box's scroll bar is part of the window's look.
  ignoreDefaultArgs: ['--hide-scrollbars'],
  args: ['--no-sandbox', '--disable-background-networking', '--disable-component-update',
         '--disable-sync', '--no-first-run', '--disable-quic'],
  viewport: panel ? { width: 760, height: 580 } : { width: 480, height: 440 },
});

async function drawWindow(page) {
  await page.goto('file://' + path.resolve(pagePath));
  await page.waitForSelector('#window:not([hidden])');
  await page.locator('[data-name="开始计算"]').click();
  await page.locator('#message-box[open] .push').click();
  await page.locator('#message-box').waitFor({ state: 'hidden' });
  await page.locator('[data-name="编辑框1"]').focus();
  await page.evaluate(() => new Promise((resolve) => requestAnimationFrame(() => setTimeout(resolve, 50))));
  await page.locator('#window').screenshot({ path: outPath });
}

async function drawPanel(page) {
  const question = new URLSearchParams({ 页: '初值', 初值晶振: '12', 初值问法: '溢出间隔 ms', 初值数值: '1' });
  await page.goto('file://' + path.resolve(pagePath) + '#' + question.toString());
  await page.waitForSelector('#panel:not([hidden])');
  await page.waitForFunction(() => document.querySelector('[data-name="初值代码"]').value !== '');
  await page.screenshot({ path: outPath });
}

try {
  const page = context.pages()[0] ?? await context.newPage();
  await (panel ? drawPanel(page) : drawWindow(page));
  console.log('wrote ' + outPath);
} finally {
  await context.close();
  fs.rmSync(profile, { recursive: true, force: true });
}
