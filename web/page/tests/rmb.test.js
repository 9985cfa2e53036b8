'use strict';
// The amount window's offline page (rmb.html) in headless Chromium, opened
// from disk: the window drawn from its layout table with the layout's names
// as element ids, the figures typed with real keys and spelled at each one
// (the texts expected from the npm package, the same converter without the
// page), a figure that does not read leaving nothing to copy, a written
// amount read back against the figures, each 复制 copying its field, the
// focus order, and the longest amounts whole. Leaves a screenshot in $RMB_SCREENSHOT.

const test = require('node:test');
const assert = require('node:assert/strict');
const fs = require('node:fs');
const { pathToFileURL } = require('node:url');

const { launch, openPage } = require('./chromium');
const page = process.env.RMB_PAGE;
const { load } = require(process.env.CNDIGITS_PACKAGE);

const CONTROLS = ['Panel2', 'TxtHome', 'ImgHome', 'StaticText3', 'Panel1', 'StaticText8', 'Image1', 'StaticText1',
  'TxtFigure', 'TxtMessage', 'StaticText5', 'TxtRmb1', 'BtnCopy1', 'StaticText6', 'TxtRmb2', 'BtnCopy2',
  'StaticText7', 'TxtRead', 'StaticText4', 'TxtReadValue', 'StaticText10', 'TxtDate'];

let browser;
let cn;

test.before(async () => {
  cn = await load();
  browser = await launch();
});

test.after(async () => {
  if (browser) await browser.close();
});

const open = () => openPage(browser, pathToFileURL(page).href);

const value = (tab, id) => tab.$eval(`#${id}`, (el) => el.value);
const text = (tab, id) => tab.$eval(`#${id}`, (el) => el.textContent);

/** Empties the field as a user does (select all, delete), then types into it. */
async function retype(tab, id, typed) {
  await tab.focus(`#${id}`);
  await tab.keyboard.down('Control');
  await tab.keyboard.press('KeyA');
  await tab.keyboard.up('Control');
  await tab.keyboard.press('Backspace');
  await tab.keyboard.type(typed);
}

test('one file under 400 KB that asks for nothing from the network', () => {
  const html = fs.readFileSync(page, 'utf8');
  assert.ok(fs.statSync(page).size <= 400 * 1024, `${fs.statSync(page).size} bytes`);
  assert.doesNotMatch(html, /<(script|link|img)[^>]+(src|href)="(?!data:)/);
});

test('the window as its layout draws it, the figures with the keyboard at open', async () => {
  const { tab, context, errors } = await open();
  const ids = await tab.$$eval('#FrmMain [id]', (els) => els.map((el) => el.id));
  assert.deepEqual([...ids].sort(), [...CONTROLS].sort());
  assert.equal(await tab.title(), '楠舟人民币大写转换器 V1.0');
  assert.equal(await text(tab, 'StaticText8'), '欢迎使用楠舟人民币大写转换器');
  assert.equal(await text(tab, 'TxtDate'), '楠舟日期大写转换器');
  assert.equal(await tab.evaluate(() => document.activeElement.id), 'TxtFigure');
  for (const id of ['TxtRmb1', 'TxtRmb2', 'TxtReadValue']) assert.equal(await value(tab, id), '', id);
  assert.deepEqual(errors, []);
  await context.close();
});

test('each key typed into the figures spells what they then hold, plain and guarded', async () => {
  const { tab, context } = await open();
  let typed = '';
  for (const key of '¥107,000.5') {
    await tab.keyboard.type(key);
    typed += key;
    const figure = typed.replace(/[¥,]/g, '');
    const reads = /^\d+(\.\d)?$/.test(figure) && !/,$/.test(typed) && !/,\d{0,2}$/.test(typed);
    const plain = reads ? cn.amount(figure) : '';
    const guarded = reads ? cn.amount(figure, { guarded: true }) : '';
    assert.equal(await value(tab, 'TxtRmb1'), plain, typed);
    assert.equal(await value(tab, 'TxtRmb2'), guarded, typed);
  }
  assert.equal(await value(tab, 'TxtRmb2'), '壹拾万零柒仟元零伍角整');
  assert.equal(await text(tab, 'TxtMessage'), '');
  await context.close();
});

test('figures that do not read name the character and leave no text to copy', async () => {
  const { tab, context } = await open();
  await tab.keyboard.type('12');
  assert.equal(await value(tab, 'TxtRmb1'), '壹拾贰元整');
  await tab.keyboard.type('x');
  assert.equal(await value(tab, 'TxtRmb1'), '');
  assert.equal(await value(tab, 'TxtRmb2'), '');
  assert.match(await text(tab, 'TxtMessage'), /^第3个字“x”：/);
  await retype(tab, 'TxtFigure', '1.2349');
  assert.equal(await value(tab, 'TxtRmb1'), '壹元贰角叁分');
  assert.match(await text(tab, 'TxtMessage'), /^注意：/);
  await context.close();
});

test('a written amount reads back against the figures', async () => {
  const { tab, context } = await open();
  await tab.keyboard.type('1234.56');
  const cases = [
    ['壹仟贰佰叁拾肆元伍角陆分', '1234.56，与小写金额相符'],
    ['壹仟贰佰叁拾肆元伍角柒分', '1234.57，与小写金额不符'],
  ];
  for (const [written, answer] of cases) {
    await tab.$eval('#TxtRead', (el, t) => { el.value = t; el.dispatchEvent(new Event('input')); }, written);
    assert.equal(await value(tab, 'TxtReadValue'), answer);
  }
  await retype(tab, 'TxtRead', 'x');
  assert.equal(await value(tab, 'TxtReadValue'), '无法识别：第1个字“x”：不是金额里的字');
  await tab.$eval('#TxtRead', (el) => { el.value = '拾万元整'; el.dispatchEvent(new Event('input')); });
  assert.match(await value(tab, 'TxtReadValue'), /^注意：第1个字“拾”/);
  await context.close();
});

test('each 复制 copies its field, and Tab walks figures, copies and read-back', async () => {
  const { tab, context } = await open();
  await tab.keyboard.type('107000');
  for (const [button, field] of [['BtnCopy1', 'TxtRmb1'], ['BtnCopy2', 'TxtRmb2']]) {
    await tab.click(`#${button}`);
    await tab.waitForSelector('#MessageBox[open]', { timeout: 5000 });
    assert.equal(await tab.$eval('#MessageBox .box-text', (el) => el.textContent), '恭喜，复制成功！');
    assert.equal(await tab.evaluate(() => navigator.clipboard.readText()), await value(tab, field), button);
    await tab.click('#MessageBoxOk');
    await tab.waitForSelector('#MessageBox:not([open])');
  }
  await tab.focus('#TxtFigure');
  const order = [];
  for (let i = 0; i < 5; i += 1) {
    order.push(await tab.evaluate(() => document.activeElement.id));
    await tab.keyboard.press('Tab');
  }
  assert.deepEqual(order, ['TxtFigure', 'BtnCopy1', 'BtnCopy2', 'TxtRead', 'TxtFigure']);
  await context.close();
});

test('the longest amounts show whole in both fields', async () => {
  const { tab, context } = await open();
  for (const figure of ['922337203685477.58', '-922337203685477.58']) {
    await retype(tab, 'TxtFigure', figure);
    for (const id of ['TxtRmb1', 'TxtRmb2']) {
      const [scroll, client, shown] = await tab.$eval(`#${id}`, (el) => [el.scrollWidth, el.clientWidth, el.value]);
      assert.equal(shown, cn.amount(figure, { guarded: id === 'TxtRmb2' }));
      assert.ok(scroll <= client, `${id} ${figure}: ${scroll} > ${client}`);
    }
  }
  await context.close();
});

test('screenshot of the window', async () => {
  const { tab, context } = await open();
  await tab.keyboard.type('¥107,000.50');
  await tab.$eval('#TxtRead', (el) => { el.value = '壹拾万零柒仟元零伍角整'; el.dispatchEvent(new Event('input')); });
  await tab.evaluate(() => document.activeElement.blur());
  const window = await tab.$('#Window');
  await window.screenshot({ path: process.env.RMB_SCREENSHOT });
  await context.close();
});
