// The page's runs timed in chromium against the native program's pure
// computation of the same runs (page_reference on the fakes), on the same
// machine, taken in turns so that both see the same load. Not a test: it
// prints figures and asserts nothing.
//
//   node tests/web/bench.mjs PAGE.html PAGE_REFERENCE
//
// Page figures, from the click on the start button inside the page:
//   box opened   until the run's completion box is open (the handler has
//                reached it, every line and the title handed to the page);
//   on screen    until the frame that shows the box and the results is drawn.
// "first" is the first click on a freshly loaded page (the WebAssembly not
// yet optimised by the browser), "best" the fastest of the later clicks.

import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { chromium } from 'playwright-core';

const [pagePath, referencePath] = process.argv.slice(2);
if (!pagePath || !referencePath) {
  console.error('usage: node tests/web/bench.mjs PAGE.html PAGE_REFERENCE');
  process.exit(2);
}

const runs = [
  { label: 'default search, 10001 crystals, 1201 lines', inputs: {}, start: '开始计算', repeat: 8 },
  { label: '1 to 40 MHz search, 390,001 crystals, 41,320 lines',
    inputs: { '起始晶振': '1', '结束晶振': '40' }, start: '开始计算', repeat: 2 },
  { label: '方式2 table, 8192 lines', inputs: {}, check: '方式2', start: '开始计算1', repeat: 8 },
];

function nativeMs(run, times) {
  const args = Object.entries(run.inputs).map(([name, text]) => `set:${name}=${text}`);
  if (run.check) args.push(`check:${run.check}`);
  args.push(`time:${run.start}=${times}`);
  return Number(execFileSync(referencePath, args).toString().trim());
}

const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'quenzar-chromium-'));
const context = await chromium.launchPersistentContext(profile, {
  executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
  headless: true,
  args: ['--no-sandbox', '--disable-background-networking', '--disable-component-update',
         '--disable-sync', '--no-first-run', '--disable-quic'],
  viewport: { width: 640, height: 480 },
});

// One click inside the page: [box opened, on screen] in milliseconds.
function clickAndTime(page, start) {
  return page.evaluate(async (start) => {
    const box = document.getElementById('message-box');
    const opened = new Promise((resolve) => new MutationObserver((_, observer) => {
      if (!box.open) return;
      observer.disconnect();
      resolve(performance.now());
    }).observe(box, { attributes: true }));
    const t0 = performance.now();
    document.querySelector(`[data-name="${start}"]`).click();
    const t1 = await opened;
    const t2 = await new Promise((resolve) => requestAnimationFrame(() => setTimeout(() => resolve(performance.now()))));
    box.querySelector('.push').click();
    await new Promise((resolve) => setTimeout(resolve, 100));
    return [t1 - t0, t2 - t0];
  }, start);
}

const f = (ms) => (ms < 100 ? ms.toFixed(1) : ms.toFixed(0)).padStart(6) + ' ms';
try {
  console.log(`page: ${path.resolve(pagePath)} (${fs.statSync(pagePath).size} bytes)`);
  for (const run of runs) {
    const page = await context.newPage();
    await page.goto('file://' + path.resolve(pagePath));
    await page.waitForSelector('#window:not([hidden])');
    await page.evaluate(({ inputs, check }) => {
      for (const [name, text] of Object.entries(inputs)) {
        document.querySelector(`[data-name="${name}"]`).value = text;
      }
      if (check) document.querySelector(`[data-name="${check}"] input`).checked = true;
    }, run);
    const first = await clickAndTime(page, run.start);
    const page_ = [];
    const native = [];
    for (let i = 0; i < run.repeat; ++i) {
      page_.push(await clickAndTime(page, run.start));
      native.push(nativeMs(run, 1));
    }
    await page.close();
    const bestOpened = Math.min(...page_.map((t) => t[0]));
    const bestShown = Math.min(...page_.map((t) => t[1]));
    const bestNative = Math.min(...native);
    console.log(`${run.label}:\n` +
      `  page, box opened:  first ${f(first[0])}, best ${f(bestOpened)}  (${(bestOpened / bestNative).toFixed(2)}x native)\n` +
      `  page, on screen:   first ${f(first[1])}, best ${f(bestShown)}\n` +
      `  native pure computation, best: ${f(bestNative)}`);
  }
} finally {
  await context.close();
  fs.rmSync(profile, { recursive: true, force: true });
}
