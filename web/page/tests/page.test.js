'use strict';
// The offline page in headless Chromium, opened from disk as a user opens
// it: the window drawn from the layout, dates and times set from the
// keyboard, each 复制 copying exactly its field's text with the box, a
// clipboard the browser refuses giving the error box and never the success
// box. The texts expected come from the npm package, the same converter
// without the page. Leaves a screenshot of the window in $PAGE_SCREENSHOT.

const test = require('node:test');
const assert = require('node:assert/strict');
const fs = require('node:fs');
const http = require('node:http');
const os = require('node:os');
const { pathToFileURL } = require('node:url');

const { launch, openPage } = require('./chromium');
const page = process.env.PAGE;
const { load } = require(process.env.CNDIGITS_PACKAGE);

const CONTROLS = ['Panel2', 'TxtHome', 'ImgHome', 'StaticText3', 'DateTimePicker1', 'DateTimePicker2', 'StaticText1',
  'StaticText2', 'StaticText5', 'StaticText6', 'TxtDate1', 'TxtDate2', 'Panel1', 'StaticText4', 'TxtTime2', 'TxtTime1',
  'StaticText7', 'StaticText8', 'Image1', 'BtnCopy1', 'BtnCopy2', 'BtnCopy3', 'BtnCopy4', 'StaticText10', 'TxtRmb'];

let browser;
let cn;

test.before(async () => {
  cn = await load();
  browser = await launch();
});

test.after(async () => {
  if (browser) await browser.close();
});

/** The page opened from disk (or from Address), its window drawn; clipboard permission as given. */
const open = (clipboard = 'granted', address = pathToFileURL(page).href) => openPage(browser, address, clipboard);

const value = (tab, id) => tab.$eval(`#${id}`, (el) => el.value);
const fields = async (tab) => Object.fromEntries(
  await Promise.all(['TxtDate1', 'TxtDate2', 'TxtTime1', 'TxtTime2'].map(async (id) => [id, await value(tab, id)])));
const pickerText = (tab, id) => tab.$eval(`#${id} .picker-text`, (el) => el.textContent);

/** Types the parts of a picker from its first, which a click selects. */
async function type(tab, picker, parts) {
  await tab.click(`#${picker} .picker-part`);
  for (const [index, digits] of parts.entries()) {
    if (index > 0) await tab.keyboard.press('ArrowRight');
    await tab.keyboard.type(digits);
  }
}

async function box(tab) {
  await tab.waitForSelector('#MessageBox[open]', { timeout: 5000 });
  return tab.$eval('#MessageBox', (d) => ({
    caption: d.querySelector('.box-caption').textContent,
    text: d.querySelector('.box-text').textContent,
    icon: d.dataset.icon,
  }));
}

test('one file under 400 KB that asks for nothing from the network', () => {
  const html = fs.readFileSync(page, 'utf8');
  assert.ok(fs.statSync(page).size <= 400 * 1024, `${fs.statSync(page).size} bytes`);
  assert.doesNotMatch(html, /<(script|link|img)[^>]+(src|href)="(?!data:)/);
});

test('the window as the layout draws it, every field filled at once', async () => {
  const { tab, context, errors } = await open();
  const ids = await tab.$$eval('#FrmMain [id]', (els) => els.map((el) => el.id));
  assert.deepEqual([...ids].sort(), [...CONTROLS].sort());
  assert.equal(await tab.title(), '楠舟日期大写转换器 V1.0');
  const box2 = await tab.$eval('#BtnCopy2', (el) => [el.offsetLeft, el.offsetTop, el.offsetWidth, el.offsetHeight,
    el.textContent, el.tabIndex]);
  assert.deepEqual(box2, [315, 174, 75, 25, '复制', 8]);
  // The pickers show now, the fields are spelled from what the pickers show.
  const now = new Date();
  const date = await pickerText(tab, 'DateTimePicker1');
  assert.match(date, /^\d{4} 年\d{2} 月\d{2} 日$/);
  const iso = date.replace(/ 年| 月/g, '-').replace(' 日', '');
  assert.ok(Math.abs(new Date(`${iso}T00:00:00`) - new Date(now.toDateString())) <= 86400000, date);
  const time = (await pickerText(tab, 'DateTimePicker2')).replace(/ 时| 分/g, ':').replace(' 秒', '');
  const shown = await fields(tab);
  assert.deepEqual(shown, {
    TxtDate1: cn.date(iso), TxtDate2: cn.date(iso, { style: 'bank' }),
    TxtTime1: cn.time(time), TxtTime2: cn.time(time, { style: 2 }),
  });
  assert.deepEqual(errors, []);
  await context.close();
});

test('a date and a time set from the keyboard re-spell only their own fields', async () => {
  const { tab, context } = await open();
  await type(tab, 'DateTimePicker2', ['12', '30', '45']);
  const times = await fields(tab);
  assert.equal(times.TxtTime1, '拾贰时叁拾分肆拾伍秒');
  assert.equal(times.TxtTime2, '十二点三十分四十五秒');
  await type(tab, 'DateTimePicker1', ['2012', '10', '28']);
  assert.equal(await pickerText(tab, 'DateTimePicker1'), '2012 年10 月28 日');
  const both = await fields(tab);
  assert.deepEqual(both, { ...times, TxtDate1: '两仟零壹拾贰年壹拾月贰拾捌日', TxtDate2: '贰零壹贰年零壹拾月贰拾捌日' });
  // Up and Down step the part selected: the day, the last one typed into.
  await tab.keyboard.press('ArrowDown');
  assert.equal(await pickerText(tab, 'DateTimePicker1'), '2012 年10 月27 日');
  assert.equal(await value(tab, 'TxtDate2'), '贰零壹贰年零壹拾月贰拾柒日');
  assert.deepEqual([await value(tab, 'TxtTime1'), await value(tab, 'TxtTime2')], [times.TxtTime1, times.TxtTime2]);
  // A date too long for its field at 13 pixels is shown smaller, whole.
  await type(tab, 'DateTimePicker1', ['2026', '12', '21']);
  const fit = await tab.$eval('#TxtDate1', (el) => [el.value, el.scrollWidth <= el.clientWidth, el.style.fontSize]);
  assert.deepEqual(fit.slice(0, 2), ['两仟零贰拾陆年壹拾贰月贰拾壹日', true]);
  assert.notEqual(fit[2], '13px');
  await type(tab, 'DateTimePicker1', ['2012', '10', '27']);
  // The fields take no typing.
  await tab.focus('#TxtDate1');
  await tab.keyboard.type('x');
  assert.equal(await value(tab, 'TxtDate1'), '两仟零壹拾贰年壹拾月贰拾柒日');
  await context.close();
});

test('keys typed into the pickers leave the values the window\'s typing table gives', async () => {
  // The rows that the shared typing rules and the desktop pickers are held to.
  const rows = fs.readFileSync(process.env.PICKER_KEYS, 'utf8').split('\n')
    .filter((line) => line && !line.startsWith('#')).map((line) => line.split('\t'));
  assert.ok(rows.length >= 20);
  const { tab, context } = await open();
  const cdp = await tab.createCDPSession();
  const wrong = [];  // every row that leaves another value, told at once
  const shown = (kind, text) => (kind === 'date'
    ? text.replace(' 年', '-').replace(' 月', '-').replace(' 日', '') : text.replace(/ 时| 分/g, ':').replace(' 秒', ''));
  for (const [kind, before, selected, keys, after] of rows) {
    const picker = kind === 'date' ? 'DateTimePicker1' : 'DateTimePicker2';
    const parts = await tab.$$(`#${picker} .picker-part`);
    for (const [index, digits] of before.split(/[-:]/).entries()) {
      await parts[index].click();
      await tab.keyboard.type(digits);
    }
    assert.equal(shown(kind, await pickerText(tab, picker)), before, `${kind} ${before}: set before`);
    await parts[Number(selected)].click();
    const named = { '<Right>': 'ArrowRight', '<Left>': 'ArrowLeft', '<Up>': 'ArrowUp', '<Down>': 'ArrowDown',
      '<PageUp>': 'PageUp', '<PageDown>': 'PageDown', '<Home>': 'Home', '<End>': 'End',
      '<BackSpace>': 'Backspace', '<Tab>': 'Tab' };
    for (const key of keys.match(/<Right>|<Left>|<Up>|<Down>|<Page(?:Up|Down)>|<Home>|<End>|<BackSpace>|<Tab>|<Shift\+Tab>|./gu)) {
      if (named[key]) await tab.keyboard.press(named[key]);
      else if (key === '<Shift+Tab>') {
        await tab.keyboard.down('Shift');
        await tab.keyboard.press('Tab');
        await tab.keyboard.up('Shift');
        const back = await tab.evaluate(() => document.activeElement.id);
        if (back !== picker) wrong.push(`${keys}: Shift+Tab came back to ${back}`);
      } else if (/[0-9]/.test(key)) await tab.keyboard.press(key);
      else {
        await cdp.send('Input.dispatchKeyEvent', { type: 'keyDown', key, text: key });
        await cdp.send('Input.dispatchKeyEvent', { type: 'keyUp', key });
      }
    }
    const got = shown(kind, await pickerText(tab, picker));
    if (got !== after) wrong.push(`${kind} ${before} part ${selected}: ${keys} gave ${got}, not ${after}`);
  }
  assert.deepEqual(wrong, []);
  // The fields follow what the pickers show.
  const date = shown('date', await pickerText(tab, 'DateTimePicker1'));
  assert.equal(await value(tab, 'TxtDate2'), cn.date(date, { style: 'bank' }));
  await context.close();
});

test('each 复制 puts exactly its own field on the clipboard, then the box', async () => {
  const { tab, context } = await open();
  await type(tab, 'DateTimePicker1', ['2013', '02', '10']);
  await type(tab, 'DateTimePicker2', ['08', '05', '09']);
  const shown = await fields(tab);
  const copies = { BtnCopy1: 'TxtDate1', BtnCopy2: 'TxtDate2', BtnCopy3: 'TxtTime1', BtnCopy4: 'TxtTime2' };
  for (const [button, field] of Object.entries(copies)) {
    await tab.click(`#${button}`);
    assert.deepEqual(await box(tab), { caption: '提示', text: '恭喜，复制成功！', icon: 'info' }, button);
    assert.equal(await tab.evaluate(() => navigator.clipboard.readText()), shown[field], button);
    await tab.click('#MessageBoxOk');
    await tab.waitForSelector('#MessageBox:not([open])');
  }
  // Enter on a focused copy button clicks it, and a second copy shows the box again.
  await tab.focus('#BtnCopy2');
  await tab.keyboard.press('Enter');
  assert.equal((await box(tab)).text, '恭喜，复制成功！');
  assert.equal(await tab.evaluate(() => navigator.clipboard.readText()), '贰零壹叁年零贰月零壹拾日');
  await context.close();
});

// What the error box says where the browser keeps the clipboard from the
// page: the system's words, then in Chinese what happened and what to do.
const REFUSED = 'Cannot open clipboard.\n浏览器没有允许本页写入剪贴板。请选中要复制的文字，再按 Ctrl+C 复制。';

test('a clipboard the browser refuses gives the error box, never the success box', async () => {
  const { tab, context } = await open('denied');
  await tab.click('#BtnCopy1');
  const shown = await box(tab);
  assert.deepEqual(shown, { caption: '桐岫大写转换器', text: REFUSED, icon: 'stop' });
  // Shown on two lines, the Chinese one under the system's.
  const lines = await tab.$eval('#MessageBox .box-text', (el) => {
    const text = document.createRange();
    text.selectNodeContents(el);
    return new Set([...text.getClientRects()].map((r) => Math.round(r.top))).size;
  });
  assert.ok(lines >= 2, `${lines} line(s)`);
  await context.close();
});

// Served over plain http from an address that is not this machine's loopback,
// the page is no secure context and the browser gives it no clipboard at all.
const outside = Object.values(os.networkInterfaces()).flat().find((a) => a && a.family === 'IPv4' && !a.internal);
test('a page with no clipboard at all gives the error box at once', { skip: !outside && 'no address but loopback' },
  async () => {
    const server = http.createServer((request, response) => {
      response.writeHead(200, { 'content-type': 'text/html; charset=utf-8' });
      response.end(fs.readFileSync(page));
    });
    await new Promise((resolve) => server.listen(0, outside.address, resolve));
    try {
      const { tab, context } = await open('granted', `http://${outside.address}:${server.address().port}/`);
      assert.equal(await tab.evaluate(() => window.isSecureContext), false);
      await tab.click('#BtnCopy3');
      const shown = await box(tab);
      assert.deepEqual([shown.caption, shown.icon], ['桐岫大写转换器', 'stop']);
      assert.equal(shown.text, REFUSED);
      await context.close();
    } finally {
      server.close();
    }
  });

test('the calendar offers the days the pickers hold, and the arrows step the year within them', async () => {
  const { tab, context } = await open();
  assert.deepEqual(await tab.$eval('#DateTimePicker1 .picker-calendar', (el) => [el.min, el.max]),
    ['1753-01-01', '9999-12-31']);
  // From the last day, Up on the day wraps within the month; Up on the year
  // stops at the end of the range (its last day) and never wraps round to
  // the first year.
  await type(tab, 'DateTimePicker1', ['9999', '12', '31']);
  await tab.keyboard.press('ArrowUp');
  assert.equal(await pickerText(tab, 'DateTimePicker1'), '9999 年12 月01 日');
  await tab.keyboard.press('ArrowLeft');
  await tab.keyboard.press('ArrowLeft');
  await tab.keyboard.press('ArrowUp');
  assert.equal(await pickerText(tab, 'DateTimePicker1'), '9999 年12 月31 日');
  await tab.keyboard.press('ArrowDown');
  assert.equal(await pickerText(tab, 'DateTimePicker1'), '9998 年12 月31 日');
  await context.close();
});

test('the date picker has the keyboard when the page opens: digits typed at once go into its year', async () => {
  const { tab, context } = await open();
  assert.equal(await tab.evaluate(() => document.activeElement.id), 'DateTimePicker1');
  await tab.keyboard.type('1999');
  assert.match(await pickerText(tab, 'DateTimePicker1'), /^1999 年/);
  await context.close();
});

// On a narrow screen (a phone, or a large zoom) the page scrolls to every
// part of the window: at its left edge nothing stands left of the page, and
// scrolled to the end its right edge is in view; the window keeps its size.
for (const width of [375, 320]) {
  test(`every control of the window can be reached at ${width} px`, async () => {
    const { tab, context } = await open();
    await tab.setViewport({ width, height: 640 });
    const reach = await tab.evaluate(() => {
      window.scrollTo(0, 0);
      const boxes = [...document.querySelectorAll('#Window, #FrmMain [id]')].map((el) => {
        const r = el.getBoundingClientRect();
        return { id: el.id, left: r.left + window.scrollX, right: r.right + window.scrollX, width: r.width };
      });
      window.scrollTo(document.documentElement.scrollWidth, 0);
      return { boxes, scrolled: window.scrollX, view: document.documentElement.clientWidth };
    });
    const win = reach.boxes.find((b) => b.id === 'Window');
    assert.equal(Math.round(win.width), 602);
    for (const b of reach.boxes) {
      assert.ok(b.left >= 0, `${b.id} begins at ${b.left} px`);
      assert.ok(b.right <= reach.scrolled + reach.view + 0.5, `${b.id} ends at ${b.right} px, out of reach`);
    }
    await tab.evaluate(() => window.scrollTo(0, 0));
    if (width === 375) await tab.screenshot({ path: process.env.PAGE_SCREENSHOT.replace(/\.png$/, '-375.png') });
    await context.close();
  });
}

test('Tab walks the ten controls in their focus order and wraps round', async () => {
  const { tab, context } = await open();
  await tab.focus('#DateTimePicker1');
  const order = [];
  for (let i = 0; i < 11; i += 1) {
    order.push(await tab.evaluate(() => document.activeElement.id));
    await tab.keyboard.press('Tab');
  }
  assert.deepEqual(order, ['DateTimePicker1', 'TxtDate1', 'TxtDate2', 'DateTimePicker2', 'TxtTime1', 'TxtTime2',
    'BtnCopy1', 'BtnCopy2', 'BtnCopy3', 'BtnCopy4', 'DateTimePicker1']);
  await context.close();
});

test('the house, the address and the recommendation all open the home page', async () => {
  const { tab, context } = await open();
  const address = await tab.$eval('#TxtHome', (el) => el.textContent);
  assert.match(address, /^https?:\/\//);
  for (const link of ['ImgHome', 'TxtHome', 'TxtRmb']) {
    const opened = browser.waitForTarget((t) => t.opener() === tab.target() && t.url().startsWith(address),
      { timeout: 5000 });
    await tab.click(`#${link}`);
    const target = await opened;
    const other = await target.page();
    if (other) await other.close();
  }
  await context.close();
});

test('screenshot of the window', async () => {
  const { tab, context } = await open();
  await type(tab, 'DateTimePicker1', ['2012', '10', '28']);
  await type(tab, 'DateTimePicker2', ['12', '30', '45']);
  await tab.focus('#BtnCopy1');
  await tab.evaluate(() => document.activeElement.blur());
  const window = await tab.$('#Window');
  await window.screenshot({ path: process.env.PAGE_SCREENSHOT });
  await context.close();
});
