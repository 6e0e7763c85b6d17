// The web build on a phone's profile: the page served as scripts/web serves
// it (scripts/web_server.py: gzip, validation caching), loaded in headless
// Chromium with Lighthouse's mobile throttling (CPU 4x slower, 1.6 Mbit/s
// down, 750 kbit/s up, 150 ms round trip; Puppeteer's CPU and network
// emulation) on an 844 x 390 touch screen at 3x. Reports, for a first visit
// (a fresh profile) and a repeat visit (the service worker installed), the
// time from navigation to the first frame the program drew and every file
// fetched before it, with the bytes that came over the wire.
//
//   NODE_PATH=tests/web/node_modules node bench/web/phone.js [RUNS] [build/web]
//
// Nothing is downloaded: the browser is the system's chromium from PATH.
'use strict';

const path = require('node:path');
const { spawn } = require('node:child_process');
const { launch } = require('../../tests/web/page_fixture');

const runs = Number(process.argv[2] || 5);
const site = path.resolve(process.argv[3] || path.join(__dirname, '../../build/web'));
const phone = { width: 844, height: 390, deviceScaleFactor: 3, isMobile: true, hasTouch: true, isLandscape: true };
const network = { download: (1638.4 * 1024) / 8, upload: (675 * 1024) / 8, latency: 150 };
const FIRST_FRAME_GOAL = { first: 2500, repeat: 1000 };

function median(xs) { const s = [...xs].sort((a, b) => a - b); return s[Math.floor(s.length / 2)]; }
const kib = (n) => (n / 1024).toFixed(1) + ' KiB';

// The project's own server on a free port.
function serve() {
  return new Promise((resolve, reject) => {
    const server = spawn('python3', [path.join(__dirname, '../../scripts/web_server.py'), '--port', '0',
      '--directory', site], { stdio: ['ignore', 'pipe', 'inherit'] });
    server.on('error', reject);
    server.stdout.on('data', (chunk) => {
      const m = /http:\/\/127\.0\.0\.1:(\d+)\//.exec(String(chunk));
      if (m) resolve({ url: m[0], close: () => server.kill() });
    });
  });
}

// One load: the first frame's time and what came before it.
async function load(page, url) {
  await page.goto(url, { waitUntil: 'domcontentloaded' });
  await page.waitForFunction(() => window.duelboardTest && duelboardTest.stats.firstFrameMs > 0, { timeout: 60000 });
  return page.evaluate(() => {
    const at = duelboardTest.stats.firstFrameMs;
    const entries = [...performance.getEntriesByType('navigation'), ...performance.getEntriesByType('resource')];
    const before = entries.filter((e) => e.responseEnd <= at)
      .map((e) => ({ name: new URL(e.name).pathname, bytes: e.transferSize, end: e.responseEnd }));
    const { readyMs, startMs, startSpent, firstFrameSpent } = duelboardTest.stats;
    return { at, before, readyMs, startMs, startSpent, firstFrameSpent };
  });
}

async function throttled(context) {
  const page = await context.newPage();
  await page.setViewport(phone);
  await page.emulateCPUThrottling(4);
  await page.emulateNetworkConditions(network);
  return page;
}

(async () => {
  const server = await serve();
  const browser = await launch();
  const first = [], repeat = [];
  let lastFirst = null, lastRepeat = null;
  try {
    for (let i = 0; i < runs; ++i) {
      const context = await browser.createBrowserContext();
      let page = await throttled(context);
      lastFirst = await load(page, server.url);
      first.push(lastFirst.at);
      // The service worker installs after the first frame; the repeat visit
      // comes once it holds the site.
      await page.evaluate(async () => {
        const registration = await navigator.serviceWorker.ready;
        if (registration.active && registration.active.state !== 'activated') {
          await new Promise((r) => registration.active.addEventListener('statechange', r));
        }
      });
      await page.close();
      page = await throttled(context);
      lastRepeat = await load(page, server.url);
      repeat.push(lastRepeat.at);
      await context.close();
    }
  } finally {
    await browser.close();
    server.close();
  }
  const report = (name, times, last, goal) => {
    const ms = median(times);
    const bytes = last.before.reduce((n, e) => n + e.bytes, 0);
    console.log(`${name} visit: first frame ${ms.toFixed(0)} ms after navigation (median of ${times.length}; ` +
                `${times.map((t) => t.toFixed(0)).join(', ')}), goal ${goal} ms${ms <= goal ? '' : ': missed'}`);
    console.log(`  last run: program ready at ${last.readyMs.toFixed(0)} ms, started at ${last.startMs.toFixed(0)} ms ` +
                `(${last.startSpent.toFixed(0)} ms in the start), first frame drawn in ${last.firstFrameSpent.toFixed(0)} ms`);
    console.log(`  fetched before it over the wire: ${kib(bytes)}`);
    for (const e of last.before) console.log(`    ${e.name.padEnd(28)} ${kib(e.bytes).padStart(10)}  done at ${e.end.toFixed(0)} ms`);
  };
  console.log(`phone profile: CPU 4x slower, ${(network.download * 8 / 1024).toFixed(1)} kbit/s down, ` +
              `${network.latency} ms round trip, ${phone.width}x${phone.height} at ${phone.deviceScaleFactor}x`);
  report('first', first, lastFirst, FIRST_FRAME_GOAL.first);
  report('repeat', repeat, lastRepeat, FIRST_FRAME_GOAL.repeat);
})().catch((e) => { console.error(e); process.exit(1); });
