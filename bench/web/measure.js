// Figures of the web build: its size over the wire, the time to its first
// frame in headless Chromium beside a blank page, and the time the program
// spends in an idle frame and in a frame of a counting display.
//
//   NODE_PATH=tests/web/node_modules node bench/web/measure.js [build/web]
'use strict';

const fs = require('node:fs');
const path = require('node:path');
const zlib = require('node:zlib');
const { serve, launch, openBoard, tap } = require('../../tests/web/page_fixture');

const site = path.resolve(process.argv[2] || path.join(__dirname, '../../build/web'));
const RUNS = 7;

function median(xs) { const s = [...xs].sort((a, b) => a - b); return s[Math.floor(s.length / 2)]; }
function quantile(xs, q) { const s = [...xs].sort((a, b) => a - b); return s[Math.min(s.length - 1, Math.floor(s.length * q))]; }
const kb = (n) => (n / 1024).toFixed(1) + ' KiB';

function sizes() {
  const groups = new Map();
  const walk = (dir) => {
    for (const e of fs.readdirSync(dir, { withFileTypes: true })) {
      const p = path.join(dir, e.name);
      if (e.isDirectory()) { walk(p); continue; }
      const rel = path.relative(site, p);
      const group = rel.endsWith('.wasm') ? 'wasm' : rel === 'duelboard.js' ? 'program script'
        : rel.startsWith('assets/') ? rel.split('/').slice(0, 2).join('/') : rel.startsWith('icons/') ? 'icons' : 'page';
      const data = fs.readFileSync(p);
      const g = groups.get(group) || { raw: 0, gzip: 0, brotli: 0 };
      g.raw += data.length;
      g.gzip += zlib.gzipSync(data, { level: 9 }).length;
      g.brotli += zlib.brotliCompressSync(data).length;
      groups.set(group, g);
    }
  };
  walk(site);
  return groups;
}

(async () => {
  const groups = sizes();
  let total = { raw: 0, gzip: 0, brotli: 0 };
  console.log('| part | raw | gzip -9 | brotli |\n| --- | --- | --- | --- |');
  for (const [name, g] of [...groups].sort()) {
    console.log(`| ${name} | ${kb(g.raw)} | ${kb(g.gzip)} | ${kb(g.brotli)} |`);
    for (const k of Object.keys(total)) total[k] += g[k];
  }
  console.log(`| all | ${kb(total.raw)} | ${kb(total.gzip)} | ${kb(total.brotli)} |\n`);

  const server = await serve(site);
  server.extra.set('/blank.html', Buffer.from('<!doctype html><title>blank</title><canvas></canvas>'));
  const browser = await launch();
  const phone = { width: 844, height: 390, deviceScaleFactor: 3 };
  const blank = [], first = [];
  for (let i = 0; i < RUNS; ++i) {
    const context = await browser.createBrowserContext();
    let page = await context.newPage();
    await page.setViewport(phone);
    await page.goto(server.url + 'blank.html', { waitUntil: 'load' });
    blank.push(await page.evaluate(() => new Promise((r) => requestAnimationFrame(() => r(performance.now())))));
    await page.close();
    page = await context.newPage();
    await page.setViewport(phone);
    await page.goto(server.url);
    await page.waitForFunction(() => window.duelboardTest && duelboardTest.stats.firstFrameMs > 0);
    first.push(await page.evaluate(() => duelboardTest.stats.firstFrameMs));
    await context.close();
  }
  console.log(`first frame, ms after navigation (median of ${RUNS}, a fresh profile each, 844x390 at scale 3):`);
  console.log(`  blank page ${median(blank).toFixed(0)}, duelboard ${median(first).toFixed(0)}\n`);

  const page = await openBoard(browser, server.url, phone);
  await page.evaluate(() => duelboardTest.run('call AdCS.FirstB'));  // past the first-run welcome
  await page.evaluate(() => { duelboardTest.stats.idle.length = 0; duelboardTest.stats.drawn.length = 0; });
  await new Promise((r) => setTimeout(r, 3000));
  const idle = await page.evaluate(() => duelboardTest.stats.idle.slice());
  const counting = [];
  for (let i = 0; i < 5; ++i) {
    await tap(page, '#P1LPArea');
    await page.evaluate(() => { duelboardTest.stats.drawn.length = 0; });
    await tap(page, '#P1BM1000');
    await new Promise((r) => setTimeout(r, 900));
    counting.push(...await page.evaluate(() => duelboardTest.stats.drawn.slice()));
  }
  console.log('time in the program per frame, ms (median / 95th percentile):');
  console.log(`  idle (nothing drawn): ${median(idle).toFixed(3)} / ${quantile(idle, 0.95).toFixed(3)} over ${idle.length} frames`);
  console.log(`  counting display (drawn): ${median(counting).toFixed(2)} / ${quantile(counting, 0.95).toFixed(2)} over ${counting.length} frames`);
  await browser.close();
  server.close();
})().catch((e) => { console.error(e); process.exit(1); });
