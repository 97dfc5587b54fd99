// The page in a real browser: the window against the layout table, the
// keys, the runs and their saves byte for byte against the native handlers
// on the fakes, and what the page may and may not do as a web page.

import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { after, before, describe, it } from 'node:test';

import {
  control, focusable, focusedName, launchBrowser, openPage, pagePath, pageUrl, pickerFiles,
  referenceKeys, referenceLayout, referenceTexts, runAndClose, saveAsDownload, standInPicker,
  staticServer, textOf, typeInto, withoutPicker,
} from './support.mjs';

const gbk = new TextDecoder('gbk');
const kProposedName = '找到的晶振频率和定时器值.txt';
const kCompletion = /^完成，共花费了\d+秒！$/;

let browser;
before(async () => { browser = await launchBrowser(); });
after(async () => { await browser.close(); });

describe('the window', () => {
  it('draws every control at its place and size, with its text and state', async () => {
    const layout = referenceLayout();
    const page = await openPage(browser.context);
    const drawn = await page.evaluate(() => {
      const client = document.getElementById('client').getBoundingClientRect();
      const frame = document.getElementById('window').getBoundingClientRect();
      const controls = {};
      for (const element of document.querySelectorAll('#client [data-name]')) {
        const r = element.getBoundingClientRect();
        const parent = element.parentElement.closest('[data-name]');
        const origin = parent ? parent.getBoundingClientRect() : client;
        const text = element.matches('input, textarea') ? element.value
          : (element.querySelector('.group-title, span') ?? element).textContent;
        controls[element.dataset.name] = {
          left: r.left - origin.left, top: r.top - origin.top, width: r.width, height: r.height,
          parent: parent ? parent.dataset.name : '', text,
          checked: element.querySelector('input[type=radio]')?.checked ?? false,
        };
      }
      return { controls, caption: document.getElementById('caption-text').textContent,
               frame: { width: frame.width, height: frame.height },
               client: { left: client.left - frame.left, top: client.top - frame.top,
                         width: client.width, height: client.height } };
    });
    assert.deepEqual(drawn.frame, { width: layout.outerWidth, height: layout.outerHeight });
    // A 3-pixel frame and a 19-pixel caption around the client area.
    assert.deepEqual(drawn.client, { left: 3, top: 22, width: layout.outerWidth - 6,
                                     height: layout.outerHeight - 25 });
    assert.equal(drawn.caption, layout.title);
    assert.equal(await page.title(), layout.title);
    let count = 0;
    for (const c of layout.controls.filter((c) => c.kind !== 'file-dialog')) {
      // A single-line box is at least one line of its font plus its two
      // 2-pixel edges high.
      const height = c.kind === 'edit' && !c.multiLine ? Math.max(c.height, c.fontPixels + 4)
                                                      : c.height;
      assert.deepEqual(drawn.controls[c.name], {
        left: c.left, top: c.top, width: c.width, height, parent: c.parent, text: c.text,
        checked: c.checked,
      }, c.name);
      ++count;
    }
    assert.equal(Object.keys(drawn.controls).length, count);
    assert.deepEqual(page.errors, []);
    await page.close();
  });

  it('shows the number boxes green on black in a bold 20-pixel Song face', async () => {
    const page = await openPage(browser.context);
    const look = await page.evaluate(() => {
      const style = (name) => getComputedStyle(document.querySelector(`[data-name="${name}"]`));
      const box = style('起始晶振');
      const results = style('编辑框1');
      return { color: box.color, background: box.backgroundColor, weight: box.fontWeight,
               size: box.fontSize, face: box.fontFamily.split(',')[0], align: box.textAlign,
               resultsColor: results.color, resultsBackground: results.backgroundColor,
               resultsScrollBar: !!document.querySelector(
                 '[data-name="编辑框1"] .box-scrollbar:not([hidden])') };
    });
    assert.deepEqual(look, { color: 'rgb(0, 255, 0)', background: 'rgb(0, 0, 0)', weight: '700',
                             size: '20px', face: '宋体', align: 'center',
                             resultsColor: 'rgb(0, 0, 0)',
                             resultsBackground: 'rgb(255, 255, 255)', resultsScrollBar: true });
    await page.close();
  });
});

describe('keys', () => {
  it('gives the first key to the results box, and Tab and Shift+Tab follow the order', async () => {
    const { tab } = referenceKeys();
    const page = await openPage(browser.context);
    assert.equal(await focusedName(page), '编辑框1');
    await page.keyboard.type('x');
    assert.equal(await textOf(page, '编辑框1'), 'x');
    const forward = [];
    for (let i = 0; i < tab.length; ++i) {
      await page.keyboard.press('Tab');
      forward.push(await focusedName(page));
    }
    assert.deepEqual(forward, [...tab.slice(1), tab[0]]);
    const backward = [];
    for (let i = 0; i < tab.length; ++i) {
      await page.keyboard.press('Shift+Tab');
      backward.push(await focusedName(page));
    }
    assert.deepEqual(backward, [...tab].reverse());
    await page.close();
  });

  it('moves among the radio buttons with the arrows and checks the one reached', async () => {
    const { radios } = referenceKeys();
    const page = await openPage(browser.context);
    const checked = () => page.evaluate(() => [...document.querySelectorAll('input[type=radio]')]
      .filter((r) => r.checked).map((r) => r.closest('[data-name]').dataset.name));
    await focusable(page, radios[0]).focus();
    const reached = [];
    for (const key of ['ArrowRight', 'ArrowDown', 'ArrowRight', 'ArrowLeft', 'ArrowUp']) {
      await page.keyboard.press(key);
      const name = await focusedName(page);
      reached.push(name);
      assert.deepEqual(await checked(), [name], key);
    }
    const [a, b, c] = radios;
    assert.deepEqual(reached, [b, c, a, c, b]);
    // A click on the one already checked changes nothing.
    await focusable(page, b).click();
    assert.deepEqual(await checked(), [b]);
    await page.close();
  });

  it('does nothing on Enter outside the results box, and nothing on Esc', async () => {
    const page = await openPage(browser.context);
    await focusable(page, '起始晶振').focus();
    await page.keyboard.press('Enter');
    await page.keyboard.press('Escape');
    await focusable(page, '开始计算').focus();
    await page.keyboard.press('Enter');  // no default button: no run
    await focusable(page, '编辑框1').focus();
    await page.keyboard.press('Enter');
    await page.keyboard.press('Escape');
    assert.equal(await textOf(page, '起始晶振'), '23.5');
    assert.equal(await textOf(page, '编辑框1'), '\r\n');
    assert.equal(await page.locator('#message-box[open]').count(), 0);
    assert.equal(await page.locator('#window:not([hidden])').count(), 1);
    await page.close();
  });

  it('lets only digits, minus and point be typed into a number box; a paste goes in whole', async () => {
    const page = await openPage(browser.context);
    await typeInto(page, '起始晶振', '1.5e3');
    assert.equal(await textOf(page, '起始晶振'), '1.53');
    await page.keyboard.type('a ，中x');
    assert.equal(await textOf(page, '起始晶振'), '1.53');
    await typeInto(page, '结束晶振', '--1..2');
    assert.equal(await textOf(page, '结束晶振'), '--1..2');
    await page.evaluate(() => navigator.clipboard.writeText('abc'));
    await typeInto(page, '步进', '');
    await page.keyboard.press('Control+V');
    assert.equal(await textOf(page, '步进'), 'abc');
    await page.close();
  });

  it('drops what an input method commits into a number box, unless it is digits', async () => {
    const page = await openPage(browser.context);
    await focusable(page, '起始晶振').focus();
    await page.keyboard.press('End');
    const cdp = await browser.context.newCDPSession(page);
    await cdp.send('Input.imeSetComposition', { text: 'zhong', selectionStart: 5, selectionEnd: 5 });
    await cdp.send('Input.insertText', { text: '中' });
    assert.equal(await textOf(page, '起始晶振'), '23.5');
    await cdp.send('Input.imeSetComposition', { text: '１', selectionStart: 1, selectionEnd: 1 });
    await cdp.send('Input.insertText', { text: '12' });
    assert.equal(await textOf(page, '起始晶振'), '23.512');
    await page.close();
  });

  it('raises text changed once per typed character and once per paste', async () => {
    const layout = referenceLayout();
    const centre = layout.controls.findIndex((c) => c.name === '中心');
    const page = await openPage(browser.context);
    await page.evaluate(() => {
      window.raised = [];
      const ccall = Module.ccall;
      Module.ccall = function (name, type, types, args) {
        if (name === 'quenzar_raise') window.raised.push(args);
        return ccall.apply(this, arguments);
      };
    });
    const changesOfCentre = async () => {
      const raised = await page.evaluate(() => window.raised.splice(0));
      return raised.filter(([index, event]) => index === centre && event === 2).length;
    };
    await focusable(page, '中心').focus();
    await page.keyboard.press('Control+A');
    await page.keyboard.press('Backspace');
    assert.equal(await changesOfCentre(), 1);
    await page.keyboard.type('40');
    assert.equal(await changesOfCentre(), 2);
    await page.evaluate(() => navigator.clipboard.writeText('38.4'));
    await page.keyboard.press('Control+A');
    await page.keyboard.press('Control+V');
    assert.equal(await changesOfCentre(), 1);
    // The band follows the centre at once.
    const [upper, lower] = referenceTexts(['type:中心=38.4', 'print:上限', 'print:下限']);
    assert.equal(await textOf(page, '上限'), gbk.decode(upper));
    assert.equal(await textOf(page, '下限'), gbk.decode(lower));
    await page.close();
  });
});

// Each run with inputs typed as a user types them; its results saved
// through a save-file picker and as a download, each byte for byte what
// the native handlers give on the fakes.
const runs = [
  { name: 'the default search', typed: [], start: '开始计算', save: '保存结果' },
  { name: 'the band search from centre and error',
    typed: [['中心', '38.4'], ['误差', '0.5'], ['起始晶振', '11'], ['结束晶振', '12.5'],
            ['步进', '0.001']],
    start: '开始计算', save: '保存结果' },
  // Every timer value a hit: 1.4 MB of lines, which reach the page in
  // pieces of a megabyte.
  { name: 'a search with more than a megabyte of lines',
    typed: [['起始晶振', '11'], ['结束晶振', '11.1'], ['步进', '0.001'], ['上限', '100000'],
            ['下限', '0']],
    start: '开始计算', save: '保存结果' },
  { name: 'the 方式0 table', typed: [['固定晶振', '11.0592']], check: '方式0',
    start: '开始计算1', save: '保存结果1' },
  { name: 'the 方式1 table', typed: [['固定晶振', '11.0592']], check: '方式1',
    start: '开始计算1', save: '保存结果1' },
  { name: 'the 方式2 table', typed: [['固定晶振', '11.0592']], check: '方式2',
    start: '开始计算1', save: '保存结果1' },
];

describe('runs and saves', () => {
  for (const run of runs) {
    it(`${run.name}: completion box, then the same bytes saved both ways`, async () => {
      const args = run.typed.map(([name, text]) => `type:${name}=${text}`);
      if (run.check) args.push(`check:${run.check}`);
      const [expected, upper, lower] =
        referenceTexts([...args, `click:${run.start}`, 'print:编辑框1', 'print:上限', 'print:下限']);
      assert.ok(expected.length > 0);

      const page = await openPage(browser.context);
      for (const [name, text] of run.typed) await typeInto(page, name, text);
      if (run.check) await focusable(page, run.check).click();
      assert.equal(await textOf(page, '上限'), gbk.decode(upper));
      assert.equal(await textOf(page, '下限'), gbk.decode(lower));

      const box = await runAndClose(page, run.start);
      assert.equal(box.title, '花费时间');
      assert.match(box.text, kCompletion);
      const caption = await page.locator('#caption-text').textContent();
      assert.match(caption, kCompletion);
      assert.equal(await page.title(), caption);

      await standInPicker(page);
      await control(page, run.save).click();
      await page.waitForFunction(() => window.pickerFiles.length === 1);
      const [picked] = await pickerFiles(page);
      assert.ok(picked.bytes.equals(expected), 'saved through the picker');
      const [call] = await page.evaluate(() => window.pickerCalls);
      assert.deepEqual(call, {
        suggestedName: kProposedName, excludeAcceptAllOption: true, startIn: 'documents',
        types: [{ description: '文本文档', accept: { 'text/plain': ['.txt'] } }],
      });

      await withoutPicker(page);
      const downloaded = await saveAsDownload(page, run.save);
      assert.deepEqual(downloaded.proposal,
                       { title: '保存结果', name: kProposedName, type: '文本文档 (*.txt)' });
      assert.equal(downloaded.name, kProposedName);
      assert.ok(downloaded.bytes.equals(expected), 'saved as a download');
      assert.deepEqual(page.errors, []);
      await page.close();
    });
  }

  it('proposes the file chosen last, from either button', async () => {
    const page = await openPage(browser.context);
    await standInPicker(page, { name: '结果一.txt' });
    await control(page, '保存结果').click();
    await page.waitForFunction(() => window.pickerFiles.length === 1);
    await control(page, '保存结果1').click();
    await page.waitForFunction(() => window.pickerFiles.length === 2);
    const calls = await page.evaluate(() => window.pickerCalls);
    assert.equal(calls[1].suggestedName, '结果一.txt');
    assert.equal(calls[1].startIn, 'previous file');
    // An empty box saves as an empty file.
    assert.equal((await pickerFiles(page))[1].bytes.length, 0);
    await page.close();
  });

  it('writes nothing when the save is cancelled, in the picker or in the page dialog', async () => {
    const page = await openPage(browser.context);
    await runAndClose(page, '开始计算1');
    let downloads = 0;
    page.on('download', () => ++downloads);
    await standInPicker(page, { cancel: true });
    await control(page, '保存结果').click();
    await page.waitForFunction(() => window.pickerCalls.length === 1);
    await page.locator('#busy').waitFor({ state: 'hidden' });
    assert.equal(await page.evaluate(() => window.pickerFiles.length), 0);

    await withoutPicker(page);
    await control(page, '保存结果').click();
    await page.locator('#save-dialog[open]').waitFor();
    await page.locator('#save-cancel').click();
    await page.locator('#busy').waitFor({ state: 'hidden' });
    await page.waitForTimeout(500);
    assert.equal(downloads, 0);
    assert.equal(await page.locator('#message-box[open]').count(), 0);
    await page.close();
  });

  it('holds the window while a box is open: no click reaches it, Tab stays in the box, Esc closes it',
     async () => {
    const page = await openPage(browser.context);
    await control(page, '开始计算1').click();
    await page.locator('#message-box[open]').waitFor();
    const before = await textOf(page, '编辑框1');
    const button = await control(page, '开始计算').boundingBox();
    await page.mouse.click(button.x + button.width / 2, button.y + button.height / 2);
    await page.waitForTimeout(300);
    assert.equal(await page.locator('#message-box[open]').count(), 1);
    assert.equal(await textOf(page, '编辑框1'), before);
    const focusedBox = () => page.evaluate(() => document.activeElement.closest('dialog')?.id);
    for (const key of ['Tab', 'Tab', 'Shift+Tab']) {
      await page.keyboard.press(key);
      assert.equal(await focusedBox(), 'message-box', key);
    }
    await page.keyboard.press('Escape');
    await page.locator('#busy').waitFor({ state: 'hidden' });
    assert.equal(await page.locator('#message-box[open]').count(), 0);
    assert.equal(await textOf(page, '编辑框1'), before);
    await page.close();
  });

  it('shows the progress of a long search in the caption and the tab title', async () => {
    // The page's clock runs twenty times as fast, so that its quarter-second
    // pace falls many times into a run on any machine.
    const page = await openPage(browser.context, pageUrl, {
      beforeLoad: () => {
        const now = performance.now.bind(performance);
        performance.now = () => now() * 20;
      },
    });
    await typeInto(page, '起始晶振', '10');
    await typeInto(page, '结束晶振', '15');
    // What each frame the page draws shows as caption and tab title.
    await page.evaluate(() => {
      window.drawn = [];
      const sample = () => {
        window.drawn.push([document.getElementById('caption-text').textContent, document.title]);
        requestAnimationFrame(sample);
      };
      requestAnimationFrame(sample);
    });
    await control(page, '开始计算').click();
    await page.locator('#message-box[open]').waitFor({ timeout: 60000 });
    const drawn = await page.evaluate(() => window.drawn);
    const progress = drawn.filter(([caption]) => caption.startsWith('正在寻找'));
    assert.ok(progress.length > 0, 'a progress title was drawn');
    for (const [caption, title] of progress) {
      assert.match(caption, /^正在寻找\d+\.\d{4}MHz\.$/);
      assert.equal(title, caption);
    }
    await page.close();
  });

  it('stops a run whose results outgrow the memory and says how many lines it kept', async () => {
    // A device of about 100 KiB, of which the box may take an eighth (13 KB
    // of lines): the page tells the shell 24 times that, of which the shell
    // lets the box take a 24th.
    const memory = Math.floor(Math.floor(0.0001 * 1073741824) / 8) * 24;
    const [expected, ...boxes] = referenceTexts([`memory:${memory}`, 'click:开始计算',
                                                 'print:编辑框1', 'print-boxes']);
    const page = await openPage(browser.context, pageUrl, {
      beforeLoad: () => Object.defineProperty(Navigator.prototype, 'deviceMemory',
                                              { get: () => 0.0001 }),
    });
    await control(page, '开始计算').click();
    const box = page.locator('#message-box[open]');
    await box.waitFor();
    // The page's clock is the real one: the run may cross a second.
    assert.match(gbk.decode(boxes[0]), kCompletion);
    assert.match(await box.locator('.box-text').textContent(), kCompletion);
    await box.locator('.push').click();
    // A box of its own kind, with the count of lines kept.
    const tooMany = gbk.decode(boxes[1]).replace(/\r\n/g, '\n').replace(/\n$/, '');
    await page.waitForFunction((text) => document.querySelector('#message-box[open] .box-text')
      ?.textContent === text, tooMany);
    const second = page.locator('#message-box[open]');
    assert.ok(await second.evaluate((b) => b.classList.contains('error')));
    assert.equal(await page.locator('#message-box-title').textContent(), '结果太多');
    await second.locator('.push').click();
    await standInPicker(page);
    await control(page, '保存结果').click();
    await page.waitForFunction(() => window.pickerFiles.length === 1);
    assert.ok((await pickerFiles(page))[0].bytes.equals(expected));
    await page.close();
  });
});

describe('the page', () => {
  it('is one file under 1 MB that reaches nothing outside itself', async () => {
    assert.ok(fs.statSync(pagePath).size < 1_000_000);
    const page = await openPage(browser.context, pageUrl, {
      beforeLoad: () => {
        window.violations = [];
        document.addEventListener('securitypolicyviolation',
                                  (e) => window.violations.push(e.effectiveDirective));
      },
    });
    const policy = await page.locator('meta[http-equiv="Content-Security-Policy"]')
      .getAttribute('content');
    assert.match(policy, /default-src 'none'/);
    assert.doesNotMatch(policy, /https?:|\*|connect-src/);
    await runAndClose(page, '开始计算1');
    await withoutPicker(page);
    await saveAsDownload(page, '保存结果1');
    // Loading, running and saving broke no rule of the policy; a request
    // would.
    assert.deepEqual(await page.evaluate(() => window.violations), []);
    const blocked = await page.evaluate(() => fetch('http://127.0.0.1:9/').then(() => 'fetched',
                                                                               () => 'blocked'));
    assert.equal(blocked, 'blocked');
    assert.deepEqual(await page.evaluate(() => window.violations), ['connect-src']);
    // Not even that one left the page.
    const outside = page.requests.filter((url) => url !== pageUrl && !/^(blob|data):/.test(url));
    assert.deepEqual(outside, []);
    await page.close();
  });

  it('works the same from a static server', async () => {
    const server = await staticServer(path.dirname(path.resolve(pagePath)));
    try {
      const expected = referenceTexts(['type:固定晶振=4', 'click:开始计算1', 'print:编辑框1'])[0];
      const page = await openPage(browser.context, server.url + path.basename(pagePath));
      await typeInto(page, '固定晶振', '4');
      await runAndClose(page, '开始计算1');
      await withoutPicker(page);
      const downloaded = await saveAsDownload(page, '保存结果1');
      assert.ok(downloaded.bytes.equals(expected));
      assert.deepEqual(page.errors, []);
      await page.close();
    } finally {
      await server.close();
    }
  });
});
