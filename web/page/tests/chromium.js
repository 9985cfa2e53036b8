'use strict';
// What the pages' tests in Chromium share: the browser started headless as a
// Chinese desktop's, and a page opened in a context of its own with its
// window drawn, the clipboard permitted as the test asks, its errors kept.

const path = require('node:path');

const puppeteer = require(path.join(process.env.PAGE_TEST_MODULES, 'puppeteer-core'));

function launch() {
  return puppeteer.launch({
    executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
    headless: true,
    args: ['--no-sandbox', '--disable-gpu', '--lang=zh-CN', '--font-render-hinting=none'],
  });
}

/** Address opened in Browser, its window drawn; writing to the clipboard as Clipboard says (reading granted). */
async function openPage(browser, address, clipboard = 'granted') {
  const context = await browser.createBrowserContext();
  const cdp = await browser.target().createCDPSession();
  for (const name of ['clipboard-read', 'clipboard-write']) {
    await cdp.send('Browser.setPermission', {
      browserContextId: context.id, permission: { name }, setting: name === 'clipboard-read' ? 'granted' : clipboard,
    });
  }
  const tab = await context.newPage();
  const errors = [];
  tab.on('pageerror', (error) => errors.push(error));
  await tab.setViewport({ width: 700, height: 500 });
  await tab.goto(address);
  await tab.waitForSelector('#Window[data-ready="true"]', { timeout: 20000 });
  return { tab, context, errors };
}

module.exports = { launch, openPage };
