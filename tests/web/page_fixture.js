// What the browser tests share: a static server on 127.0.0.1, the system's
// Chromium (nothing downloaded), and taps where the app says a control lies.
'use strict';

const fs = require('node:fs');
const http = require('node:http');
const os = require('node:os');
const path = require('node:path');
const puppeteer = require('puppeteer-core');

const TYPES = {
  '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm', '.png': 'image/png',
  '.wav': 'audio/wav', '.json': 'application/json', '.webmanifest': 'application/manifest+json',
};

// `refuse` makes the server answer nothing, as if the network were off;
// `extra` holds files the tests add.
function serve(root) {
  return new Promise((resolve) => {
    const server = http.createServer((req, res) => {
      if (server.refuse) {
        ++server.servedWhileRefusing;
        req.socket.destroy();
        return;
      }
      const url = new URL(req.url, 'http://127.0.0.1');
      const extra = server.extra.get(url.pathname);
      if (extra) { res.writeHead(200, { 'Content-Type': 'image/png' }); res.end(extra); return; }
      const rel = decodeURIComponent(url.pathname).replace(/^\/+/, '') || 'index.html';
      const file = path.resolve(root, rel);
      if (!file.startsWith(path.resolve(root) + path.sep) || !fs.existsSync(file) || fs.statSync(file).isDirectory()) {
        res.writeHead(404);
        res.end();
        return;
      }
      res.writeHead(200, { 'Content-Type': TYPES[path.extname(file)] || 'application/octet-stream', 'Cache-Control': 'no-cache' });
      fs.createReadStream(file).pipe(res);
    });
    server.refuse = false;
    server.servedWhileRefusing = 0;
    server.extra = new Map();
    server.listen(0, '127.0.0.1', () => {
      server.url = `http://127.0.0.1:${server.address().port}/`;
      resolve(server);
    });
  });
}

function chromiumPath() {
  for (const dir of (process.env.PATH || '').split(path.delimiter)) {
    for (const name of ['chromium', 'chromium-browser']) {
      const p = path.join(dir, name);
      if (fs.existsSync(p)) return p;
    }
  }
  throw new Error('no chromium on PATH (Debian package chromium)');
}

async function launch() {
  const args = ['--headless', '--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
                '--disable-component-update', '--disable-sync', '--autoplay-policy=no-user-gesture-required',
                // Containers often give /dev/shm too little room for a browser.
                '--disable-dev-shm-usage'];
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  // A fresh profile each time, gone with the browser.
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'duelboard-chromium-'));
  const browser = await puppeteer.launch({ executablePath: chromiumPath(), headless: true, args, userDataDir: profile });
  const close = browser.close.bind(browser);
  browser.close = async () => {
    await close();
    // The browser may still be writing its last files as it goes.
    try { fs.rmSync(profile, { recursive: true, force: true, maxRetries: 10, retryDelay: 50 }); } catch (e) { /* left in tmp */ }
  };
  return browser;
}

// Frames come from animation frames; two of them carry any change to the canvas.
function settle(page) {
  return page.evaluate(() => new Promise((r) => requestAnimationFrame(() => requestAnimationFrame(r))));
}

async function openBoard(browser, url, viewport, page) {
  page = page || await browser.newPage();
  page.on('pageerror', (e) => { throw e; });
  await page.setViewport(viewport);
  await page.goto(url);
  await page.waitForFunction(() => window.duelboardTest && duelboardTest.started() && duelboardTest.stats.firstFrameMs > 0);
  // The start-up cover lies over the board for a second.
  await page.evaluate(() => new Promise((r) => setTimeout(r, 1300)));
  return page;
}

// A touch (a pointer of kind "touch") on the middle of the object.
async function tap(page, ref) {
  const [x, y] = await page.evaluate((r) => duelboardTest.pageXY(r), ref);
  await page.touchscreen.tap(x, y);
  await settle(page);
}

module.exports = { serve, launch, openBoard, tap, settle };
