// The page's results box is the program's own box, drawn by the page: the
// largest run a user can start is held whole and saved byte for byte as the
// native program gives it, and the box answers the keyboard, the mouse, the
// wheel, its scroll bar, the clipboard and its context menu as the desktop
// box does. Then what the page offers beyond a mouse and a wide screen: the
// names a screen reader reads, the focus of a number box, a phone's width
// and touch.

import assert from 'node:assert/strict';
import { after, before, describe, it } from 'node:test';

import {
  control, focusable, launchBrowser, openPage, referenceTexts, runAndClose, saveAsDownload,
  textOf, typeInto, withoutPicker,
} from './support.mjs';

const gbk = new TextDecoder('gbk');

let browser;
before(async () => { browser = await launchBrowser(); });
after(async () => { await browser.close(); });

// Every text the results box hands to a copy or cut, in order.
async function recordCopies(page) {
  await page.evaluate(() => {
    window.copied = [];
    for (const type of ['copy', 'cut']) {
      window.addEventListener(type, (e) => window.copied.push(e.clipboardData.getData('text/plain')));
    }
  });
}
const takeCopies = (page) => page.evaluate(() => window.copied.splice(0));

// Where a row of the results box lies on the page: its left end and
// middle, in page pixels.
async function rowPoint(page, row, x = 4) {
  const canvas = await page.locator('[data-name="编辑框1"] canvas').boundingBox();
  const height = await page.locator('[data-name="编辑框1"] textarea')
    .evaluate((input) => parseFloat(input.style.height));
  return { x: canvas.x + 2 + x, y: canvas.y + 1 + row * height + height / 2 };
}

const thumbTop = (page) => page.locator('[data-name="编辑框1"] .box-thumb')
  .evaluate((thumb) => parseFloat(thumb.style.top));

describe('the results box', () => {
  it('holds the largest run whole, says how long it took, and stays a box to edit and save',
     async () => {
    const inputs = ['type:下限=0', 'type:上限=1000000000'];
    const [expected] = referenceTexts([...inputs, 'click:开始计算', 'print:编辑框1']);
    assert.equal(expected.length, 140809088);
    const page = await openPage(browser.context);
    await typeInto(page, '下限', '0');
    await typeInto(page, '上限', '1000000000');
    await page.evaluate(() => { window.clickedAt = Date.now(); });
    await control(page, '开始计算').click();
    const box = page.locator('#message-box[open]');
    await box.waitFor({ timeout: 300000 });
    const waited = await page.evaluate(() => (Date.now() - window.clickedAt) / 1000);
    // The seconds the box reports are the seconds the user waited.
    const seconds = Number(/^完成，共花费了(\d+)秒！$/.exec(await box.locator('.box-text').textContent())[1]);
    assert.ok(seconds <= Math.ceil(waited) && seconds >= Math.floor(waited) - 1,
              `${seconds} s reported, ${waited} s waited`);
    await box.locator('.push').click();
    await page.locator('#busy').waitFor({ state: 'hidden' });

    await withoutPicker(page);
    const saved = await saveAsDownload(page, '保存结果');
    assert.equal(saved.bytes.length, expected.length);
    assert.ok(saved.bytes.equals(expected), 'the saved run is the native program\'s');

    // At the end: a typed character, copied and undone; the last line
    // copied and pasted after itself; the box saved again.
    await recordCopies(page);
    await focusable(page, '编辑框1').focus();
    await page.keyboard.press('Control+End');
    await page.keyboard.type('x');
    await page.keyboard.press('Shift+Home');
    await page.keyboard.press('Control+C');
    await page.keyboard.press('Control+Z');
    await page.keyboard.press('Shift+ArrowUp');
    await page.keyboard.press('Control+C');
    const lastLine = expected.subarray(expected.lastIndexOf(10, expected.length - 2) + 1);
    assert.deepEqual(await takeCopies(page), ['x', gbk.decode(lastLine)]);
    await page.keyboard.press('Control+End');
    await page.keyboard.press('Control+V');
    const edited = await saveAsDownload(page, '保存结果');
    assert.ok(edited.bytes.equals(Buffer.concat([expected, lastLine])), 'the edited box saved');

    // The whole box copied: the clipboard then holds every character of it.
    await browser.context.grantPermissions(['clipboard-read', 'clipboard-write']);
    await focusable(page, '编辑框1').focus();
    await page.keyboard.press('Control+A');
    await page.keyboard.press('Control+C');
    const whole = gbk.decode(edited.bytes);
    const held = await page.evaluate(async () => {
      await QuenzarPage.copyWritten;
      const text = await navigator.clipboard.readText();
      return [text.length, text.slice(0, 200), text.slice(-200)];
    });
    assert.deepEqual(held, [whole.length, whole.slice(0, 200), whole.slice(-200)]);
    assert.deepEqual(page.errors, []);
    await page.close();
  });

  it('follows the mouse, the wheel, the scroll bar and the context menu', async () => {
    const [expected] = referenceTexts(['click:开始计算', 'print:编辑框1']);
    const text = gbk.decode(expected);
    const lines = text.split(/(?<=\r\n)/);
    const page = await openPage(browser.context);
    await runAndClose(page, '开始计算');
    await recordCopies(page);
    await focusable(page, '编辑框1').focus();
    await page.keyboard.press('Control+Home');

    // A click puts the caret before a row, Shift and a click select to
    // another, a double-click selects the word there.
    let p = await rowPoint(page, 2);
    await page.mouse.click(p.x, p.y);
    p = await rowPoint(page, 4);
    await page.keyboard.down('Shift');
    await page.mouse.click(p.x, p.y);
    await page.keyboard.up('Shift');
    await page.keyboard.press('Control+C');
    p = await rowPoint(page, 0);
    await page.mouse.dblclick(p.x, p.y);
    await page.keyboard.press('Control+C');
    assert.deepEqual(await takeCopies(page), [lines[2] + lines[3], '晶振频率']);

    // The wheel moves the view and not the caret; a click then lands on the
    // line that shows there.
    const before = await thumbTop(page);
    p = await rowPoint(page, 0);
    await page.mouse.move(p.x, p.y);
    await page.mouse.wheel(0, 300);
    assert.ok(await thumbTop(page) > before, 'the thumb moved down');
    await page.mouse.click(p.x, p.y);
    await page.keyboard.press('Shift+ArrowDown');
    await page.keyboard.press('Control+C');
    const [shown] = await takeCopies(page);
    assert.ok(lines.indexOf(shown) > 0, 'a line further down');

    // The thumb dragged to the bottom shows the last lines.
    const thumb = await page.locator('[data-name="编辑框1"] .box-thumb').boundingBox();
    await page.mouse.move(thumb.x + 8, thumb.y + thumb.height / 2);
    await page.mouse.down();
    await page.mouse.move(thumb.x + 8, thumb.y + 400, { steps: 4 });
    await page.mouse.up();
    await page.mouse.click(p.x, p.y);
    await page.keyboard.press('Shift+ArrowDown');
    await page.keyboard.press('Control+C');
    const [low] = await takeCopies(page);
    assert.ok(lines.indexOf(low) >= lines.length - 20, 'one of the last lines');

    // The context menu, with the entries the box allows now.
    const menu = async () => {
      await page.mouse.click(p.x, p.y, { button: 'right' });
      const items = page.locator('.box-menu [role=menuitem]');
      await items.first().waitFor();
      return items;
    };
    let items = await menu();
    assert.deepEqual(await items.evaluateAll((all) => all.map((i) => [i.textContent, !i.disabled])),
                     [['撤消(U)', false], ['剪切(T)', true], ['复制(C)', true], ['粘贴(P)', true],
                      ['删除(D)', true], ['全选(A)', true]]);
    await items.nth(5).click();
    await (await menu()).nth(2).click();
    await page.waitForFunction(() => window.copied.length === 1);
    assert.deepEqual(await takeCopies(page), [text]);
    await (await menu()).nth(4).click();
    assert.equal(await textOf(page, '编辑框1'), '');
    await page.keyboard.press('Control+Z');
    assert.equal(await textOf(page, '编辑框1'), text);

    // What an input method composes goes in at the caret when committed.
    await page.keyboard.press('Control+End');
    const cdp = await browser.context.newCDPSession(page);
    await cdp.send('Input.imeSetComposition', { text: 'zhong', selectionStart: 5, selectionEnd: 5 });
    await cdp.send('Input.insertText', { text: '中文' });
    assert.equal(await textOf(page, '编辑框1'), text + '中文');
    assert.deepEqual(page.errors, []);
    await page.close();
  });
});

describe('the page for everyone', () => {
  it('names each control as a screen reader should read it, and shows a number box\'s focus',
     async () => {
    const page = await openPage(browser.context);
    const named = async (locator) => locator.evaluate((e) => e.closest('[data-name]').dataset.name);
    for (const [name, label] of [['起始晶振', '起始晶振MHz：'], ['结束晶振', '结束晶振MHz：'],
                                 ['步进', '步进MHz：'], ['上限', '上限KHz：'], ['中心', '中心KHz：'],
                                 ['下限', '下限KHz：'], ['误差', '允许误差±%：'],
                                 ['固定晶振', '晶振MHz：'], ['编辑框1', '结果']]) {
      assert.equal(await named(page.getByRole('textbox', { name: label, exact: true })), name, label);
    }
    for (const [group, buttons] of [['已知要输出的频率寻找晶振的值：', ['开始计算', '保存结果']],
                                    ['已知晶振寻找可输出频率：', ['开始计算1', '保存结果1']]]) {
      const box = page.getByRole('group', { name: group, exact: true });
      for (const [i, caption] of ['开始计算', '保存结果'].entries()) {
        assert.equal(await named(box.getByRole('button', { name: caption, exact: true })), buttons[i]);
      }
    }
    const radios = page.getByRole('radiogroup', { name: '方式', exact: true }).getByRole('radio');
    assert.deepEqual(await radios.evaluateAll((all) => all.map((r) => r.parentElement.textContent)),
                     ['方式2', '方式1', '方式0']);

    const outline = () => page.locator('[data-name="起始晶振"]')
      .evaluate((e) => getComputedStyle(e).outlineStyle);
    assert.equal(await outline(), 'none');
    await focusable(page, '起始晶振').focus();
    assert.equal(await outline(), 'dotted');
    await page.close();
  });

  it('fits a phone\'s width without scrolling sideways, and answers touch', async () => {
    const page = await openPage(browser.context);
    await page.setViewportSize({ width: 390, height: 844 });
    await page.waitForFunction(() => document.getElementById('window').style.transform !== '');
    const fit = await page.evaluate(() => {
      const r = document.getElementById('window').getBoundingClientRect();
      return { left: r.left, right: r.right, scrollWidth: document.documentElement.scrollWidth,
               width: document.documentElement.clientWidth };
    });
    assert.ok(fit.left >= 0 && fit.right <= fit.width, JSON.stringify(fit));
    assert.ok(fit.scrollWidth <= fit.width, JSON.stringify(fit));

    const cdp = await browser.context.newCDPSession(page);
    const tap = async (locator) => {
      const b = await locator.boundingBox();
      const at = { x: b.x + b.width / 2, y: b.y + b.height / 2 };
      await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [at] });
      await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
    };
    await tap(control(page, '开始计算1'));
    await page.locator('#message-box[open]').waitFor();
    await tap(page.locator('#message-box .push'));
    await page.locator('#busy').waitFor({ state: 'hidden' });
    // A finger drawn down the box brings earlier lines into view.
    const before = await thumbTop(page);
    const p = await rowPoint(page, 2);
    const touch = (type, y) => cdp.send('Input.dispatchTouchEvent', {
      type, touchPoints: type === 'touchEnd' ? [] : [{ x: p.x, y }] });
    await touch('touchStart', p.y);
    for (let step = 1; step <= 5; ++step) await touch('touchMove', p.y + step * 20);
    await touch('touchEnd', p.y + 100);
    assert.ok(await thumbTop(page) < before, 'the thumb moved up');
    assert.deepEqual(page.errors, []);
    await page.close();
  });
});
