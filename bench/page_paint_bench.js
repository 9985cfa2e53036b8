'use strict';
// The offline page's texts visible, against a bare page's first paint with the
// same texts, in headless Chromium (Debian's chromium, driven by
// puppeteer-core), both opened from disk as a user opens them. Either window's
// page: the date window's (index.html) or the amount window's (rmb.html).
//
//   bash bench/page_paint_bench.sh [PAGE [ROUNDS]]  (after cmake --workflow --preset wasm)
//
// The bare page is the page's own document as it stands in the frame that
// first shows its texts, saved as static HTML: the same elements, styles,
// pictures and texts at the same sizes, no script (and nothing the page makes
// only after that frame, such as the date picker's calendar). For each page the
// time is taken from the navigation's start to the first animation frame in
// which the window's texts stand in the document (for the page: after its
// WebAssembly has built the window; for the bare page: its first frame), the
// frame that then paints them (and, printed beside it, the end of that frame,
// once its style, layout and paint are done); the bare page's first
// contentful paint is printed too. Both are opened alike, each on a fresh tab, after three
// rounds of each to warm up; the rounds are interleaved, the page first in
// one round and the bare page first in the next. The ratio is the median of the
// rounds' own ratios, with their least and greatest.

const fs = require('node:fs');
const path = require('node:path');
const { pathToFileURL } = require('node:url');

const [pagePath, modules, work, roundsArg] = process.argv.slice(2);
const rounds = Number(roundsArg || 21);
const puppeteer = require(path.join(modules, 'puppeteer-core'));

// The texts that show a window drawn: the date window's spelled date and
// time, the amount window's title and labels (its entries start empty).
const textsOf = {
  'index.html': ['TxtDate1', 'TxtDate2', 'TxtTime1', 'TxtTime2'],
  'rmb.html': ['StaticText8', 'StaticText1', 'StaticText5', 'StaticText7', 'TxtDate'],
};
const texts = textsOf[path.basename(pagePath)];
if (!texts) throw new Error(`no texts known for ${pagePath}: ${Object.keys(textsOf).join(', ')}`);

// Runs in each page before its own scripts: the first frame with the texts in
// place; with keep, that frame's document is kept as window.__firstFrame.
const probe = (ids, keep) => {
  const ready = () => ids.map((id) => document.getElementById(id))
    .every((t) => t && (t.value || t.textContent).trim() !== '');
  const frame = () => {
    if (!ready()) {
      requestAnimationFrame(frame);
      return;
    }
    window.__textsVisible = performance.now();
    // A task posted in the frame runs once the frame's style, layout and paint are done.
    const channel = new MessageChannel();
    channel.port1.onmessage = () => { window.__textsPainted = performance.now(); };
    channel.port2.postMessage(0);
    if (!keep) return;
    // A field's text is its value, which a copy of the elements leaves out: kept as the attribute.
    const copy = document.documentElement.cloneNode(true);
    const fields = document.querySelectorAll('input');
    copy.querySelectorAll('input').forEach((input, i) => input.setAttribute('value', fields[i].value));
    for (const s of copy.querySelectorAll('script')) s.remove();
    window.__firstFrame = `<!DOCTYPE html>\n${copy.outerHTML}`;
  };
  requestAnimationFrame(frame);
};

const median = (xs) => {
  const s = [...xs].sort((a, b) => a - b);
  return s.length % 2 ? s[(s.length - 1) / 2] : (s[s.length / 2 - 1] + s[s.length / 2]) / 2;
};
const spread = (xs) => `${median(xs).toFixed(2)}x (${Math.min(...xs).toFixed(2)}-${Math.max(...xs).toFixed(2)})`;

async function visible(browser, url, keep = false) {
  const tab = await browser.newPage();
  await tab.evaluateOnNewDocument(probe, texts, keep);
  await tab.goto(url, { waitUntil: 'load' });
  await tab.waitForFunction(() => window.__textsPainted !== undefined &&
    performance.getEntriesByName('first-contentful-paint').length > 0, { timeout: 20000 });
  const got = await tab.evaluate(() => ({
    texts: window.__textsVisible,
    painted: window.__textsPainted,
    fcp: (performance.getEntriesByName('first-contentful-paint')[0] || {}).startTime,
    firstFrame: window.__firstFrame,
  }));
  await tab.close();
  return got;
}

(async () => {
  const browser = await puppeteer.launch({
    executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
    headless: true,
    args: ['--no-sandbox', '--disable-gpu', '--lang=zh-CN', '--font-render-hinting=none'],
  });
  try {
    // The bare page: the page's document in its first frame with the texts, without its scripts.
    const first = await visible(browser, pathToFileURL(pagePath).href, true);
    fs.mkdirSync(work, { recursive: true });
    const barePath = path.join(work, `bare-${path.basename(pagePath)}`);
    fs.writeFileSync(barePath, first.firstFrame);
    const pageUrl = pathToFileURL(pagePath).href, bareUrl = pathToFileURL(barePath).href;
    for (let w = 0; w < 3; w += 1) for (const url of [pageUrl, bareUrl]) await visible(browser, url);
    const page = [], bare = [], bareFcp = [], pagePainted = [], barePainted = [];
    for (let r = 0; r < rounds; r += 1) {
      const [p, b] = r % 2 === 0
        ? [await visible(browser, pageUrl), await visible(browser, bareUrl)]
        : [await visible(browser, bareUrl), await visible(browser, pageUrl)].reverse();
      page.push(p.texts), bare.push(b.texts), bareFcp.push(b.fcp);
      pagePainted.push(p.painted), barePainted.push(b.painted);
    }
    console.log(`the page's texts visible   ${median(page).toFixed(1)} ms (median of ${rounds})`);
    console.log(`the bare page's texts      ${median(bare).toFixed(1)} ms; its first contentful paint ${median(bareFcp).toFixed(1)} ms`);
    console.log(`ratio, page / bare page (per round): ${spread(page.map((t, i) => t / bare[i]))}`);
    console.log(`ratio at the end of that frame (its paint done), page / bare page (per round): ${
      spread(pagePainted.map((t, i) => t / barePainted[i]))}`);
    console.log(`ratio, page / bare page's first contentful paint: ${spread(page.map((t, i) => t / bareFcp[i]))}`);
  } finally {
    await browser.close();
  }
})();
