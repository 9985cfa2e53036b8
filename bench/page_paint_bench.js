'use strict';
// The offline page's texts visible, against a bare page's first paint with the
// same texts, in headless Chromium (Debian's chromium, driven by
// puppeteer-core), both opened from disk as a user opens them.
//
//   bash bench/page_paint_bench.sh   (after cmake --workflow --preset wasm)
//
// The bare page is the page's own window once drawn, saved as static HTML:
// the same elements, styles and texts, no script. For each page the time is
// taken from the navigation's start to the first animation frame in which the
// window's texts stand in the document (for the page: after its WebAssembly
// has built the window; for the bare page: its first frame), the frame that
// then paints them; the bare page's first contentful paint is printed too.
// Rounds are interleaved, each on a fresh tab; the ratio is the median of the
// rounds' own ratios, with their least and greatest.

const fs = require('node:fs');
const path = require('node:path');
const { pathToFileURL } = require('node:url');

const [pagePath, modules, work, roundsArg] = process.argv.slice(2);
const rounds = Number(roundsArg || 15);
const puppeteer = require(path.join(modules, 'puppeteer-core'));

// Runs in each page before its own scripts: the first frame with the texts in place.
const probe = () => {
  const ready = () => {
    const texts = ['TxtDate1', 'TxtDate2', 'TxtTime1', 'TxtTime2'].map((id) => document.getElementById(id));
    return texts.every((t) => t && (t.value || t.textContent).trim() !== '');
  };
  const frame = () => {
    if (ready()) window.__textsVisible = performance.now();
    else requestAnimationFrame(frame);
  };
  requestAnimationFrame(frame);
};

const median = (xs) => {
  const s = [...xs].sort((a, b) => a - b);
  return s.length % 2 ? s[(s.length - 1) / 2] : (s[s.length / 2 - 1] + s[s.length / 2]) / 2;
};
const spread = (xs) => `${median(xs).toFixed(2)}x (${Math.min(...xs).toFixed(2)}-${Math.max(...xs).toFixed(2)})`;

async function visible(browser, url) {
  const tab = await browser.newPage();
  await tab.evaluateOnNewDocument(probe);
  await tab.goto(url, { waitUntil: 'load' });
  await tab.waitForFunction(() => window.__textsVisible !== undefined &&
    performance.getEntriesByName('first-contentful-paint').length > 0, { timeout: 20000 });
  const got = await tab.evaluate(() => ({
    texts: window.__textsVisible,
    fcp: (performance.getEntriesByName('first-contentful-paint')[0] || {}).startTime,
  }));
  return { tab, ...got };
}

(async () => {
  const browser = await puppeteer.launch({
    executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
    headless: true,
    args: ['--no-sandbox', '--disable-gpu', '--lang=zh-CN', '--font-render-hinting=none'],
  });
  try {
    // The bare page: the page's window as drawn, without its scripts.
    const first = await visible(browser, pathToFileURL(pagePath).href);
    const html = await first.tab.evaluate(() => {
      // A field's text is its value, which a copy of the elements leaves out: kept as the attribute.
      for (const input of document.querySelectorAll('input')) input.setAttribute('value', input.value);
      const copy = document.documentElement.cloneNode(true);
      for (const s of copy.querySelectorAll('script')) s.remove();
      return `<!DOCTYPE html>\n${copy.outerHTML}`;
    });
    await first.tab.close();
    fs.mkdirSync(work, { recursive: true });
    const barePath = path.join(work, 'bare.html');
    fs.writeFileSync(barePath, html);
    const pageUrl = pathToFileURL(pagePath).href, bareUrl = pathToFileURL(barePath).href;
    for (let w = 0; w < 3; w += 1) for (const url of [pageUrl, bareUrl]) await (await visible(browser, url)).tab.close();
    const page = [], bare = [], bareFcp = [];
    for (let r = 0; r < rounds; r += 1) {
      const p = await visible(browser, pageUrl);
      await p.tab.close();
      const b = await visible(browser, bareUrl);
      await b.tab.close();
      page.push(p.texts), bare.push(b.texts), bareFcp.push(b.fcp);
    }
    console.log(`the page's texts visible   ${median(page).toFixed(1)} ms (median of ${rounds})`);
    console.log(`the bare page's texts      ${median(bare).toFixed(1)} ms; its first contentful paint ${median(bareFcp).toFixed(1)} ms`);
    console.log(`ratio, page / bare page (per round): ${spread(page.map((t, i) => t / bare[i]))}`);
    console.log(`ratio, page / bare page's first contentful paint: ${spread(page.map((t, i) => t / bareFcp[i]))}`);
  } finally {
    await browser.close();
  }
})();
