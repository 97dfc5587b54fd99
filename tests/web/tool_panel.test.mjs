// The tool window's panel in a real browser: reached from the link above
// the window, answering as the user types with quenzar-cli's lines and code,
// its address reopening the same question, Esc back to the window, nothing
// kept in the browser, and the page still one file under 1 MB.

import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';
import { after, before, describe, it } from 'node:test';

import { launchBrowser, pagePath, pageUrl } from './support.mjs';

// quenzar-cli of the same native build as the reference program.
const cliPath = path.resolve(path.dirname(process.env.QUENZAR_PAGE_REFERENCE), '../../src/quenzar-cli');
const cli = (args) => execFileSync(cliPath, [...args, '--encoding', 'utf-8']).toString('utf8');

let browser;
before(async () => { browser = await launchBrowser(); });
after(async () => { await browser.close(); });

async function openPanel(url = pageUrl) {
  const page = await browser.context.newPage();
  page.errors = [];
  page.on('pageerror', (error) => page.errors.push(error.message));
  await page.goto(url);
  await page.waitForSelector('#window:not([hidden]), #panel:not([hidden])');
  if (await page.locator('#panel').isHidden()) await page.click('#panel-link');
  await page.waitForSelector('#panel:not([hidden])');
  return page;
}

const box = (page, name) => page.locator(`[data-name="${name}"]`);
const valueOf = (page, name) => box(page, name).inputValue();
async function typeInto(page, name, text) {
  await box(page, name).focus();
  await page.keyboard.press('Control+A');
  await page.keyboard.press('Backspace');
  await page.keyboard.type(text);
}
// What the page shows once the program has answered the last input.
async function answered(page, results, startsWith) {
  await page.waitForFunction(({ results, startsWith }) =>
    document.querySelector(`[data-name="${results}"]`).value.startsWith(startsWith), { results, startsWith });
  return { lines: await valueOf(page, results), code: null };
}

describe('the tool window panel', () => {
  it('answers as the user types with the lines and code quenzar-cli prints', async () => {
    const page = await openPanel();
    await typeInto(page, '初值晶振', '11.0592');
    await answered(page, '初值结果', '晶振频率:11.0592MHz');
    await box(page, '初值方言').selectOption('SDCC');
    await page.waitForFunction(() => document.querySelector('[data-name="初值代码"]').value.includes('__interrupt'));
    const shown = (await valueOf(page, '初值结果')) + '\n' + (await valueOf(page, '初值代码')) + '\n';
    assert.equal(shown, cli(['reload', '--crystal', '11.0592', '--interval', '1ms', '--code', 'sdcc']));

    await page.click('.page-tab:text("延时")');
    await typeInto(page, '延时数值', '250');
    await box(page, '延时单位').selectOption('us');
    await page.waitForFunction(() => document.querySelector('[data-name="延时结果"]').value.includes('250.0000us'));
    const delay = (await valueOf(page, '延时结果')) + '\n' + (await valueOf(page, '延时代码')) + '\n';
    assert.equal(delay, cli(['delay', '--crystal', '12', '--time', '250us', '--code', 'keil']));

    // An input without an answer says why, in Chinese, without a box.
    await typeInto(page, '延时晶振', '0');
    await answered(page, '延时结果', '晶振频率必须在');
    assert.equal(await valueOf(page, '延时代码'), '');
    assert.equal(await page.locator('dialog[open]').count(), 0);
    assert.deepEqual(page.errors, []);
    await page.close();
  });

  it('names its inputs and boxes by the labels above them, for a screen reader', async () => {
    const page = await openPanel();
    const names = await page.evaluate(() => Object.fromEntries(
      ['初值晶振', '初值问法', '初值结果', '初值代码'].map((name) => {
        const element = document.querySelector(`[data-name="${name}"]`);
        return [name, document.getElementById(element.getAttribute('aria-labelledby'))?.textContent];
      })));
    assert.deepEqual(names, { 初值晶振: '晶振MHz：', 初值问法: '想要的：', 初值结果: '结果：', 初值代码: '代码：' });
    assert.equal(await page.getByRole('tabpanel', { name: '初值' }).count(), 1);
    await page.close();
  });

  it('keeps its question in the address, so that a link reopens it', async () => {
    const page = await openPanel();
    await page.click('.page-tab:text("定时器2")');
    await typeInto(page, '定时器2晶振', '11.0592');
    await box(page, '定时器2问法').selectOption('输出频率 KHz');
    await typeInto(page, '定时器2数值', '38');
    await box(page, '定时器2用途').selectOption('时钟输出(P1.0)');
    await answered(page, '定时器2结果', '晶振频率:11.0592MHz');
    await page.waitForFunction(() => document.querySelector('[data-name="定时器2结果"]').value.includes('时钟输出'));
    const link = page.url();
    assert.match(decodeURIComponent(link), /#.*页=定时器2.*定时器2晶振=11\.0592/);
    const expected = { lines: await valueOf(page, '定时器2结果'), code: await valueOf(page, '定时器2代码') };
    await page.close();

    const reopened = await openPanel(link);
    await reopened.waitForFunction(() => document.querySelector('[data-name="定时器2结果"]').value.includes('时钟输出'));
    assert.equal(await valueOf(reopened, '定时器2晶振'), '11.0592');
    assert.equal(await valueOf(reopened, '定时器2用途'), '时钟输出(P1.0)');
    assert.equal(await reopened.locator('.page-tab.current').textContent(), '定时器2');
    assert.deepEqual({ lines: await valueOf(reopened, '定时器2结果'), code: await valueOf(reopened, '定时器2代码') },
                     expected);
    // Nothing of it is kept in the browser.
    assert.deepEqual(await reopened.evaluate(() => [localStorage.length, sessionStorage.length, document.cookie]),
                     [0, 0, '']);
    await reopened.close();
  });

  it('goes back to the window on Esc and moves on with Tab and Enter on the page shown', async () => {
    const page = await openPanel();
    await box(page, '初值晶振').focus();
    await page.keyboard.press('Tab');
    await page.keyboard.press('Enter');
    assert.equal(await page.evaluate(() => document.activeElement.dataset.name), '初值数值');
    await page.keyboard.press('Escape');
    await page.waitForSelector('#window:not([hidden])');
    assert.ok(await page.locator('#panel').isHidden());
    assert.equal(new URL(page.url()).hash, '');
    await page.close();
  });

  it('stays one offline file under 1 MB', () => {
    assert.ok(fs.statSync(pagePath).size < 1 << 20, `${fs.statSync(pagePath).size} bytes`);
  });
});
