// The page in Debian's chromium, headless, through Playwright's library:
// the browser, the page, its controls by their layout names, the native
// reference and the two ways a save leaves the page.

import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import http from 'node:http';
import os from 'node:os';
import path from 'node:path';
import { chromium } from 'playwright-core';

export const pagePath = process.env.QUENZAR_PAGE;
const referencePath = process.env.QUENZAR_PAGE_REFERENCE;
if (!pagePath || !referencePath) {
  throw new Error('QUENZAR_PAGE and QUENZAR_PAGE_REFERENCE name the page and the native reference');
}
export const pageUrl = 'file://' + path.resolve(pagePath);

// Off the network in every way the browser has of its own, and a profile
// that no earlier run has touched.
export async function launchBrowser() {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'quenzar-chromium-'));
  const context = await chromium.launchPersistentContext(profile, {
    executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
    headless: true,
    args: ['--no-sandbox', '--disable-background-networking', '--disable-component-update',
           '--disable-sync', '--no-first-run', '--disable-quic'],
    viewport: { width: 640, height: 480 },
    acceptDownloads: true,
  });
  return {
    context,
    async close() {
      await context.close();
      fs.rmSync(profile, { recursive: true, force: true });
    },
  };
}

// A fresh page with the window shown; requests and page errors recorded.
export async function openPage(context, url = pageUrl, { beforeLoad } = {}) {
  const page = await context.newPage();
  page.requests = [];
  page.errors = [];
  page.on('request', (request) => page.requests.push(request.url()));
  page.on('pageerror', (error) => page.errors.push(error.message));
  if (beforeLoad) await page.addInitScript(beforeLoad);
  await page.goto(url);
  await page.waitForSelector('#window:not([hidden])');
  return page;
}

// A control by its layout name; radio buttons by their round mark.
export function control(page, name) {
  return page.locator(`[data-name="${name}"]`);
}
export function focusable(page, name) {
  return page.locator(`[data-name="${name}"] input, input[data-name="${name}"], ` +
                      `[data-name="${name}"] textarea, button[data-name="${name}"]`);
}

// The name of the control that has the focus.
export function focusedName(page) {
  return page.evaluate(() => document.activeElement.closest('[data-name]')?.dataset.name ?? null);
}

// Replaces a box's text as a user does: select everything, type.
export async function typeInto(page, name, text) {
  await focusable(page, name).focus();
  await page.keyboard.press('Control+A');
  await page.keyboard.press('Backspace');
  await page.keyboard.type(text);
}

// The text of an edit box: a number box's as the page holds it, the
// results box's as the program holds it (with CR LF line breaks).
export function textOf(page, name) {
  const index = referenceLayout().controls.findIndex((c) => c.name === name);
  return page.evaluate(({ n, index }) => {
    const box = document.querySelector(`[data-name="${n}"]`);
    return box.matches('input') ? box.value : QuenzarPage.text(index);
  }, { n: name, index });
}

// Clicks a start button and waits for the run's completion box; gives its
// title and text, and closes it.
export async function runAndClose(page, button) {
  await control(page, button).click();
  const box = page.locator('#message-box[open]');
  await box.waitFor({ timeout: 60000 });
  const shown = {
    title: await page.locator('#message-box-title').textContent(),
    text: await box.locator('.box-text').textContent(),
    error: await box.evaluate((b) => b.classList.contains('error')),
  };
  await box.locator('.push').click();
  await page.locator('#message-box').waitFor({ state: 'hidden' });
  return shown;
}

// ---- the native reference -------------------------------------------------

function reference(args) {
  return execFileSync(referencePath, args, { maxBuffer: 512 << 20 });
}

// The texts printed by print:NAME arguments, as Buffers (GBK bytes).
export function referenceTexts(args) {
  const out = reference(args);
  const texts = [];
  for (let at = 0; at < out.length;) {
    const newline = out.indexOf(10, at);
    const length = Number(out.subarray(at, newline).toString());
    texts.push(out.subarray(newline + 1, newline + 1 + length));
    at = newline + 1 + length;
  }
  return texts;
}

let layout = null;
export function referenceLayout() {
  if (layout) return layout;
  const lines = reference(['layout']).toString('utf8').trimEnd().split('\n');
  const [, title, outerWidth, outerHeight] = lines[0].split('\t');
  const controls = lines.slice(1).map((line) => {
    const f = line.split('\t');
    return { name: f[0], kind: f[1], parent: f[2], left: +f[3], top: +f[4], width: +f[5],
             height: +f[6], visible: f[7] === '1', multiLine: f[8] === '1', fontPixels: +f[9],
             checked: f[10] === '1', text: f.slice(11).join('\t') };
  });
  layout = { title, outerWidth: +outerWidth, outerHeight: +outerHeight, controls };
  return layout;
}

export function referenceKeys() {
  const [tab, radios] = reference(['keys']).toString('utf8').split('\n\n');
  return { tab: tab.split('\n'), radios: radios.trimEnd().split('\n') };
}

// ---- saving ------------------------------------------------------------------

// The browser's save-file picker, stood in for: it records what it was asked,
// answers with a file of the proposed name (or cancels), and keeps what is
// written to it.
export async function standInPicker(page, { cancel = false, name = null } = {}) {
  await page.evaluate(({ cancel, name }) => {
    window.pickerCalls = [];
    window.pickerFiles = [];
    window.showSaveFilePicker = async (options) => {
      window.pickerCalls.push(JSON.parse(JSON.stringify(options, (k, v) => (
        k === 'startIn' && typeof v === 'object' ? 'previous file' : v))));
      if (cancel) throw new DOMException('The user aborted a request.', 'AbortError');
      const fileName = name || options.suggestedName;
      return {
        name: fileName,
        async createWritable() {
          const parts = [];
          return {
            async write(data) { parts.push(new Uint8Array(data)); },
            async close() {
              let binary = '';
              for (const part of parts) for (const b of part) binary += String.fromCharCode(b);
              window.pickerFiles.push({ name: fileName, base64: btoa(binary) });
            },
            async abort() {},
          };
        },
      };
    };
  }, { cancel, name });
}

export async function withoutPicker(page) {
  await page.evaluate(() => { delete window.showSaveFilePicker; });
}

export async function pickerFiles(page) {
  const files = await page.evaluate(() => window.pickerFiles);
  return files.map((f) => ({ name: f.name, bytes: Buffer.from(f.base64, 'base64') }));
}

// Saves through the page's own dialog as a download; gives the dialog's
// proposal and the downloaded file.
export async function saveAsDownload(page, button) {
  await control(page, button).click();
  const dialog = page.locator('#save-dialog[open]');
  await dialog.waitFor();
  const proposal = {
    title: await page.locator('#save-dialog-title').textContent(),
    name: await page.locator('#save-name').inputValue(),
    type: await page.locator('#save-type option:checked').textContent(),
  };
  const [download] = await Promise.all([page.waitForEvent('download'),
                                        page.locator('#save-confirm').click()]);
  const file = await download.path();
  return { proposal, name: download.suggestedFilename(), bytes: fs.readFileSync(file) };
}

// ---- a static server for the page's folder ------------------------------------

export async function staticServer(folder) {
  const server = http.createServer((request, response) => {
    const file = path.join(folder, path.normalize(decodeURIComponent(request.url)).replace(/^\/+/, ''));
    if (!file.startsWith(folder) || !fs.existsSync(file) || fs.statSync(file).isDirectory()) {
      response.writeHead(404).end();
      return;
    }
    response.writeHead(200, { 'content-type': 'text/html; charset=utf-8' });
    fs.createReadStream(file).pipe(response);
  });
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  return {
    url: `http://127.0.0.1:${server.address().port}/`,
    close: () => new Promise((resolve) => {
      server.close(resolve);
      server.closeAllConnections();  // the browser keeps its connection open
    }),
  };
}
