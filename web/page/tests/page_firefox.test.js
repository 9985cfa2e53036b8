'use strict';
// The same page in Firefox (Debian's firefox-esr, driven over WebDriver
// BiDi), opened from disk: it starts, spells, takes the keyboard, and a
// copy ends in the success box. The clipboard itself is read back in
// Chromium (page.test.js), where a test may read it.

const test = require('node:test');
const assert = require('node:assert/strict');
const path = require('node:path');
const { pathToFileURL } = require('node:url');

const puppeteer = require(path.join(process.env.PAGE_TEST_MODULES, 'puppeteer-core'));
const { load } = require(process.env.CNDIGITS_PACKAGE);

test('the page in Firefox', { skip: !process.env.FIREFOX && 'no Firefox' }, async () => {
  const cn = await load();
  const browser = await puppeteer.launch({ browser: 'firefox', executablePath: process.env.FIREFOX, headless: true });
  try {
    const tab = await browser.newPage();
    const errors = [];
    tab.on('pageerror', (error) => errors.push(error));
    await tab.goto(pathToFileURL(process.env.PAGE).href);
    await tab.waitForSelector('#Window[data-ready="true"]', { timeout: 30000 });
    const time = (await tab.$eval('#DateTimePicker2 .picker-text', (el) => el.textContent))
      .replace(/ 时| 分/g, ':').replace(' 秒', '');
    assert.equal(await tab.$eval('#TxtTime2', (el) => el.value), cn.time(time, { style: 2 }));
    await tab.click('#DateTimePicker1 .picker-part');
    for (const [index, digits] of ['2012', '10', '28'].entries()) {
      if (index > 0) await tab.keyboard.press('ArrowRight');
      await tab.keyboard.type(digits);
    }
    assert.equal(await tab.$eval('#TxtDate2', (el) => el.value), '贰零壹贰年零壹拾月贰拾捌日');
    await tab.click('#BtnCopy2');
    await tab.waitForSelector('#MessageBox[open]', { timeout: 5000 });
    assert.equal(await tab.$eval('#MessageBox .box-text', (el) => el.textContent), '恭喜，复制成功！');
    assert.deepEqual(errors, []);
  } finally {
    await browser.close();
  }
});
