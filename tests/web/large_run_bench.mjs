// The largest run a user can start in one step, in the page in chromium,
// with what the user waits for afterwards, against the native program's
// pure computation of the same runs (page_reference on the fakes), timed
// in the same sitting. Not a test: it prints figures and asserts nothing.
//
//   node tests/web/large_run_bench.mjs PAGE.html PAGE_REFERENCE
//
// Every time is taken inside the page, from the moment the user's input
// (a real click or key through the browser's input) reaches the page until
// the frame that shows its effect has been drawn. Memory is the resident
// memory of the page's renderer process.

import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { chromium } from 'playwright-core';

const [pagePath, referencePath] = process.argv.slice(2);
if (!pagePath || !referencePath) {
  console.error('usage: node tests/web/large_run_bench.mjs PAGE.html PAGE_REFERENCE');
  process.exit(2);
}
const pageUrl = 'file://' + path.resolve(pagePath);
const kLargeBytes = 140809088;

function nativeMs(args) {
  return Number(execFileSync(referencePath, args).toString().trim());
}

const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'quenzar-chromium-'));
const context = await chromium.launchPersistentContext(profile, {
  executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
  headless: true,
  args: ['--no-sandbox', '--disable-background-networking', '--disable-component-update',
         '--disable-sync', '--no-first-run', '--disable-quic', '--enable-precise-memory-info'],
  viewport: { width: 640, height: 480 },
});

// Resident memory of the renderers of this browser, in MiB.
function rendererMiB() {
  const rows = execFileSync('ps', ['-eo', 'pid=,ppid=,rss=,args=']).toString().trim().split('\n')
    .map((line) => {
      const m = /^\s*(\d+)\s+(\d+)\s+(\d+)\s+(.*)$/.exec(line);
      return { pid: +m[1], ppid: +m[2], rss: +m[3], args: m[4] };
    });
  const byPid = new Map(rows.map((r) => [r.pid, r]));
  const browser = rows.find((r) => r.args.includes(profile) && !r.args.includes('--type='));
  const ours = (r) => {
    for (let p = r; p; p = byPid.get(p.ppid)) if (p === browser) return true;
    return false;
  };
  const kib = rows.filter((r) => r.args.includes('--type=renderer') && ours(r))
    .reduce((sum, r) => sum + r.rss, 0);
  return kib / 1024;
}

async function freshPage() {
  const page = await context.newPage();
  await page.goto(pageUrl);
  await page.waitForSelector('#window:not([hidden])');
  // The moment the next input reaches the page, and the frame after it.
  await page.evaluate(() => {
    for (const type of ['mousedown', 'keydown']) {
      window.addEventListener(type, () => {
        if (window.inputAt === null) window.inputAt = performance.now();
      }, true);
    }
    window.inputAt = null;
    window.untilDrawn = () => new Promise((resolve) => requestAnimationFrame(() => setTimeout(() => {
      const ms = performance.now() - window.inputAt;
      window.inputAt = null;
      resolve(ms);
    })));
  });
  return page;
}

async function setInputs(page, inputs) {
  await page.evaluate((inputs) => {
    for (const [name, text] of Object.entries(inputs)) {
      document.querySelector(`[data-name="${name}"]`).value = text;
    }
  }, inputs);
}

// A click on a start button: [box open, on screen] in milliseconds.
async function run(page, start) {
  await page.evaluate(() => {
    const box = document.getElementById('message-box');
    window.opened = new Promise((resolve) => new MutationObserver((_, observer) => {
      if (!box.open) return;
      observer.disconnect();
      resolve(performance.now());
    }).observe(box, { attributes: true }));
  });
  await page.locator(`[data-name="${start}"]`).click({ noWaitAfter: true });
  const times = await page.evaluate(async () => {
    const opened = await window.opened;
    const at = window.inputAt;
    const shown = await window.untilDrawn();
    return [opened - at, shown];
  });
  await page.locator('#message-box .push').click();
  await page.locator('#busy').waitFor({ state: 'hidden' });
  await page.evaluate(() => { window.inputAt = null; });
  return times;
}

async function act(page, action) {
  await action();
  return page.evaluate(() => window.untilDrawn());
}

const f = (ms) => (ms < 100 ? ms.toFixed(1) : ms.toFixed(0)) + ' ms';
const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];
try {
  console.log(`page: ${path.resolve(pagePath)} (${fs.statSync(pagePath).size} bytes)`);

  // A fresh page's default search and 1 to 40 MHz search, first click.
  const freshDefault = [];
  const freshBand = [];
  for (let i = 0; i < 3; ++i) {
    let page = await freshPage();
    freshDefault.push((await run(page, '开始计算'))[1]);
    await page.close();
    page = await freshPage();
    await setInputs(page, { '起始晶振': '1', '结束晶振': '40' });
    freshBand.push((await run(page, '开始计算'))[1]);
    await page.close();
  }
  const nativeBand = nativeMs(['set:起始晶振=1', 'set:结束晶振=40', 'time:开始计算=3']);
  console.log(`default search, fresh page, click to on screen: median ${f(median(freshDefault))}` +
              ` (${freshDefault.map(f).join(', ')})`);
  console.log(`1 to 40 MHz search, fresh page, click to on screen: median ${f(median(freshBand))}` +
              ` (${freshBand.map(f).join(', ')}); native pure computation ${f(nativeBand)}`);

  // A copy of a smaller box: every timer value of 101 crystals, 1.4 MB.
  {
    const page = await freshPage();
    await setInputs(page, { '起始晶振': '11', '结束晶振': '11.1', '步进': '0.001', '下限': '0',
                            '上限': '100000' });
    await run(page, '开始计算');
    await page.locator('[data-name="编辑框1"] textarea').focus();
    const all = await act(page, () => page.keyboard.press('Control+A'));
    const copy = await act(page, () => page.keyboard.press('Control+C'));
    console.log(`a box of 25,856 lines (1.4 MB): Ctrl+A ${f(all)} then Ctrl+C ${f(copy)}`);
    await page.close();
  }

  // The largest run on a fresh page, then what the user does with it.
  const page = await freshPage();
  const before = rendererMiB();
  await setInputs(page, { '下限': '0', '上限': '1000000000' });
  const large = await run(page, '开始计算');
  const nativeLarge = nativeMs(['set:下限=0', 'set:上限=1000000000', 'time:开始计算=1']);
  await page.waitForTimeout(1000);
  const after = rendererMiB();
  console.log(`largest run (2,560,256 lines, ${kLargeBytes} bytes), fresh page: box open ` +
              `${f(large[0])}, on screen ${f(large[1])}; native pure computation ${f(nativeLarge)}`);
  console.log(`renderer memory: ${before.toFixed(0)} MiB fresh, ${after.toFixed(0)} MiB with the box: ` +
              `${((after - before) * 1048576 / kLargeBytes).toFixed(2)} bytes per byte of text`);

  const canvas = await page.locator('[data-name="编辑框1"] canvas').boundingBox();
  const click = await act(page, () => page.mouse.click(canvas.x + 40, canvas.y + 40));
  const end = await act(page, () => page.keyboard.press('Control+End'));
  const home = await act(page, () => page.keyboard.press('Control+Home'));
  const typed = await act(page, () => page.keyboard.type('7'));
  const all = await act(page, () => page.keyboard.press('Control+A'));
  const copy = await act(page, () => page.keyboard.press('Control+C'));
  // The page answers at once; the browser has the text a while later.
  const written = await page.evaluate(async () => {
    const start = performance.now();
    await QuenzarPage.copyWritten;
    return performance.now() - start;
  });
  console.log(`after it: a click ${f(click)}, Ctrl+End ${f(end)}, Ctrl+Home ${f(home)}, ` +
              `a typed character ${f(typed)}, Ctrl+A ${f(all)} then Ctrl+C ${f(copy)} ` +
              `(the clipboard holds the text ${f(copy + written)} after the key)`);
  const digitBox = await page.locator('[data-name="固定晶振"]').boundingBox();
  const digit = await act(page, async () => {
    await page.mouse.click(digitBox.x + digitBox.width - 4, digitBox.y + digitBox.height / 2);
    await page.keyboard.type('5');
  });
  console.log(`a click into 固定晶振 and a digit typed there: ${f(digit)}`);
  const peak = rendererMiB();
  await setInputs(page, { '下限': '39.9', '上限': '40.1' });
  const next = (await run(page, '开始计算'))[1];
  console.log(`next default search: on screen ${f(next)}, ${(next / median(freshDefault)).toFixed(2)}x ` +
              `a fresh page's; renderer memory ${peak.toFixed(0)} MiB after the copy, ` +
              `${rendererMiB().toFixed(0)} MiB after the next search`);
  await page.close();
} finally {
  await context.close();
  fs.rmSync(profile, { recursive: true, force: true });
}
