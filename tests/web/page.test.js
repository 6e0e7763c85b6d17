// The web build in headless Chromium (the system's), over a static server on
// 127.0.0.1: taps, the stored settings, the offline start, the board as a
// screen reader finds it and the picture of the board beside the window
// program's.
'use strict';

const test = require('node:test');
const assert = require('node:assert/strict');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const { execFile } = require('node:child_process');
const { promisify } = require('node:util');
const execFileAsync = promisify(execFile);
const { serve, launch, openBoard, tap, settle } = require('./page_fixture');
const { accessChecks } = require('./access_checks');


const site = process.env.DUELBOARD_WEB_SITE || path.resolve(__dirname, '../../build/web');
// The pad's keys in the order the layout lists them under P1BNumber.
const keyIndex = { 7: 0, 8: 1, 9: 2, 4: 3, 5: 4, 6: 5, 1: 6, 2: 7, 3: 8, 0: 9 };
const windowExe = process.env.DUELBOARD_WINDOW_EXE || '';

test('the web build', async (t) => {
  assert.ok(fs.existsSync(path.join(site, 'index.html')),
            `no web build in ${site}: build it with cmake --preset web && cmake --build --preset web`);
  const server = await serve(site);
  const browser = await launch();
  t.after(async () => { await browser.close(); server.close(); });
  const phone = { width: 844, height: 390, deviceScaleFactor: 3 };

  await t.test('the site holds every picture and clip the layout names', () => {
    const layoutDir = path.resolve(__dirname, '../../assets/layout');
    const layout = JSON.parse(fs.readFileSync(path.join(layoutDir, 'Main01.json'), 'utf8'));
    const clipsFile = path.resolve(layoutDir, layout.clips);
    const clips = JSON.parse(fs.readFileSync(clipsFile, 'utf8'));
    const files = [
      ...Object.values(layout.pictures).filter((p) => p.file).map((p) => path.resolve(layoutDir, p.file)),
      ...Object.values(clips).map((c) => path.resolve(path.dirname(clipsFile), c.file)),
    ];
    assert.ok(files.length > 10);
    const assets = path.resolve(__dirname, '../../assets');
    const missing = files.filter((f) => !fs.existsSync(path.join(site, 'assets', path.relative(assets, f))));
    assert.deepEqual(missing, []);
  });

  await t.test('taps on the pad keys change the life points', async () => {
    const page = await openBoard(browser, server.url, phone);
    // A first run greets the players over the board; its button lets them in.
    await tap(page, '#FirstPan/0/2');  // FirstPan/Card/OK
    assert.equal(await page.evaluate(() => duelboardTest.run('exists #FirstPan')), 'ok 0');
    await tap(page, '#P1LPArea');
    assert.equal(await page.evaluate(() => duelboardTest.run('shown #P1Cal')), 'ok 1');
    for (const key of ['1', '2', '0', '0']) await tap(page, `#P1BNumber/${keyIndex[key]}`);
    assert.equal(await page.evaluate(() => duelboardTest.run('text Manager.P1FormulaText')), 'ok 1200');
    await tap(page, '#P1BM');
    assert.equal(await page.evaluate(() => duelboardTest.run('text Manager.P1CLP')), 'ok 6800');
    assert.equal(await page.evaluate(() => duelboardTest.run('shown #P1Cal')), 'ok 0');
    // The life-point cue went to Web Audio (this browser lets audio start
    // without a gesture; a phone's starts at the first touch).
    assert.ok((await page.evaluate(() => duelboardTest.soundsStarted())).includes('lifepoint'));
    // The board keeps the screen awake unless the setting says otherwise.
    assert.equal(await page.evaluate(() => duelboardTest.run('awake')), 'ok 1');
    assert.equal(await page.evaluate(() => duelboardTest.wakeWanted()), true);
    await page.close();
  });

  await t.test('a press needs the release on the same key', async () => {
    const page = await openBoard(browser, server.url, phone);
    await page.evaluate(() => duelboardTest.run('call AdCS.FirstB'));
    await tap(page, '#P1LPArea');
    const [x0, y0] = await page.evaluate((r) => duelboardTest.pageXY(r), `#P1BNumber/${keyIndex['5']}`);
    const [x1, y1] = await page.evaluate((r) => duelboardTest.pageXY(r), `#P1BNumber/${keyIndex['6']}`);
    await page.mouse.move(x0, y0);
    await page.mouse.down();
    await page.mouse.move(x1, y1, { steps: 4 });
    await page.mouse.up();
    await settle(page);
    assert.equal(await page.evaluate(() => duelboardTest.run('text Manager.P1FormulaText')), 'ok ');
    await page.close();
  });

  await t.test('phones and a tablet get their shape, and turning the phone mid-duel keeps the duel', async () => {
    const touch = { deviceScaleFactor: 2, hasTouch: true };
    const sizes = [
      { width: 844, height: 390, shape: 'wide' },
      { width: 915, height: 412, shape: 'wide' },
      { width: 390, height: 844, shape: 'upright' },
      { width: 1180, height: 820, shape: 'standard' },
    ];
    for (const size of sizes) {
      // A profile of its own for each: a first run every time.
      const context = await browser.createBrowserContext();
      const page = await openBoard(browser, server.url, { width: size.width, height: size.height, ...touch },
                                   await context.newPage());
      const run = (line) => page.evaluate((l) => duelboardTest.run(l), line);
      assert.equal(await run('shape'), `ok ${size.shape}`, `${size.width}x${size.height}`);
      await run('call AdCS.FirstB');
      await tap(page, '#P2LPArea');
      await tap(page, '#P2BM500');
      assert.equal(await run('text Manager.P2CLP'), 'ok 7500', `${size.width}x${size.height}`);
      if (size.width === 844) {
        // The phone turns upright with player 1's pad open and 3 typed.
        await tap(page, '#P1LPArea');
        await tap(page, `#P1BNumber/${keyIndex['3']}`);
        await page.setViewport({ width: 390, height: 844, ...touch });
        await settle(page);
        assert.equal(await run('shape'), 'ok upright');
        assert.equal(await run('shown #P1Cal'), 'ok 1');
        assert.equal(await run('text Manager.P1FormulaText'), 'ok 3');
        await tap(page, `#P1BNumber/${keyIndex['0']}`);
        await tap(page, '#P1BM');
        assert.equal(await run('text Manager.P1CLP'), 'ok 7970');
        assert.equal(await run('text Manager.P2CLP'), 'ok 7500');
      }
      await context.close();
    }
  });

  await t.test("a tapped name is typed in the page's own text field, and a duel's export downloads", async () => {
    const page = await openBoard(browser, server.url, phone);
    await page.evaluate(() => duelboardTest.run('call AdCS.FirstB'));
    await tap(page, '#P1Name');
    await page.waitForSelector('#duelboard-name:not([hidden])');
    assert.equal(await page.evaluate(() => document.activeElement.id), 'duelboard-name');
    await page.keyboard.type('Ann "Ace", 玩家');
    assert.equal(await page.evaluate(() => duelboardTest.run('text #NameEditText')), 'ok Ann "Ace", 玩家');
    await page.keyboard.press('Enter');
    await page.waitForSelector('#duelboard-name[hidden]', { hidden: true });
    assert.equal(await page.evaluate(() => duelboardTest.run('text #P1Name')), 'ok Ann "Ace", 玩家');
    assert.equal(await page.evaluate(() => localStorage.getItem('duelboard/string/P1Name')), 'Ann "Ace", 玩家');

    for (const line of ['call Manager.SwitchmaintoP2cal', 'call Manager.InputP2Number "8000"', 'call Manager.InputP2Minus']) {
      await page.evaluate((l) => duelboardTest.run(l), line);
    }
    assert.equal(await page.evaluate(() => duelboardTest.run('shown #DuelOverCan')), 'ok 1');
    await tap(page, '#DuelOverNextB');
    assert.equal(await page.evaluate(() => duelboardTest.run('value HistoryCS.historyQty')), 'ok 1');
    await page.evaluate(() => duelboardTest.run('call Manager.MenuB'));
    await tap(page, '#EntryHistory');
    await tap(page, '#HistoryCsvB');
    const saved = await page.evaluate(() => duelboardTest.savedFiles());
    assert.equal(saved.length, 1);
    assert.match(saved[0].name, /^duelboard-history-\d{8}-\d{4}\.csv$/);
    assert.equal(saved[0].mime, 'text/csv');
    assert.ok(saved[0].text.includes(',"Ann ""Ace"", 玩家",'));
    assert.match(await page.evaluate(() => duelboardTest.run('text #HistoryExportText')), /^ok Saved: duelboard-history-/);
    await page.close();
  });

  await accessChecks(t, browser, server, phone);

  await t.test('a stored setting is kept across a reload, one entry per key and type', async () => {
    const page = await openBoard(browser, server.url, phone);
    await page.evaluate(() => duelboardTest.run('setpref float LP1Size 0.75'));
    await page.evaluate(() => duelboardTest.run('setpref int Language 2'));
    await page.reload();
    await page.waitForFunction(() => window.duelboardTest && duelboardTest.started());
    assert.equal(await page.evaluate(() => duelboardTest.run('pref int Language')), 'ok 2');
    assert.equal(await page.evaluate(() => duelboardTest.run('pref float LP1Size')), 'ok 0.75');
    assert.equal(await page.evaluate(() => localStorage.getItem('duelboard/int/Language')), '2');
    assert.deepEqual(await page.evaluate(() => duelboardTest.notices), []);
    await page.close();
  });

  await t.test('without storage the app runs on memory and says so once', async () => {
    const context = await browser.createBrowserContext();
    const page = await context.newPage();
    await page.evaluateOnNewDocument(() => {
      Object.defineProperty(window, 'localStorage', { get() { throw new DOMException('denied', 'SecurityError'); } });
    });
    await openBoard(browser, server.url, phone, page);
    await page.evaluate(() => duelboardTest.run('restart'));
    await page.evaluate(() => duelboardTest.run('setpref int Language 3'));
    assert.equal(await page.evaluate(() => duelboardTest.run('pref int Language')), 'ok 3');
    assert.equal(await page.evaluate(() => duelboardTest.run('text Manager.P1CLP')), 'ok 8000');
    const notices = await page.evaluate(() => duelboardTest.notices);
    assert.equal(notices.length, 1);
    assert.match(notices[0], /keeps no settings/);
    await context.close();
  });

  await t.test('a gallery picture is checked, kept in IndexedDB and found again at the next start', async (st) => {
    const context = await browser.createBrowserContext();
    st.after(() => context.close());
    const page = await openBoard(browser, server.url, phone, await context.newPage());
    const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'duelboard-pick-'));
    st.after(() => fs.rmSync(dir, { recursive: true, force: true }));
    const notPicture = path.join(dir, 'notes.png');
    fs.writeFileSync(notPicture, 'these are not the pixels you are looking for');
    const cutShort = path.join(dir, 'cut.png');
    fs.writeFileSync(cutShort, fs.readFileSync(path.resolve(__dirname, '../../assets/pictures/die_3.png')).subarray(0, 200));
    const run = (line) => page.evaluate((l) => duelboardTest.run(l), line);
    // Picture slot 1's import, as its button in the background panel calls it.
    const pick = async (file) => {
      const [chooser] = await Promise.all([page.waitForFileChooser(), run('call BackGroundCS.SetBG1')]);
      await chooser.accept([file]);
      await page.waitForFunction(() => duelboardTest.run('picker') === 'ok 0');
    };
    for (const [file, why] of [[notPicture, /not a PNG or JPEG/], [cutShort, /damaged or cut short/]]) {
      await pick(file);
      assert.equal(await run('pref string BG1PATH'), 'ok ', file);
      assert.match((await page.evaluate(() => duelboardTest.notices)).at(-1), why);
    }
    await pick(path.resolve(__dirname, '../../assets/pictures/die_3.png'));
    const stored = (await run('pref string BG1PATH')).slice(3);
    assert.match(stored, /^\/gallery\/[0-9a-z]+$/);
    assert.equal(await run('pref int BG1FIRST'), 'ok 1');
    assert.equal(await run('picture BackGroundCS.BG1'), 'ok ' + stored);
    await page.waitForFunction((n) => duelboardTest.pictureSize(n) !== null, {}, stored);
    // The next start finds the kept name and shows the picture again.
    await page.reload();
    await page.waitForFunction(() => window.duelboardTest && duelboardTest.started());
    assert.equal(await run('picture BackGroundCS.BG1'), 'ok ' + stored);
    await page.waitForFunction((n) => duelboardTest.pictureSize(n) !== null, {}, stored);
    assert.deepEqual(await page.evaluate((n) => duelboardTest.pictureSize(n), stored), [256, 256]);
  });

  await t.test('with the network off the page starts from its service worker', async () => {
    const context = await browser.createBrowserContext();
    const page = await context.newPage();
    await openBoard(browser, server.url, phone, page);
    await page.evaluate(async () => {
      await navigator.serviceWorker.ready;
      if (!navigator.serviceWorker.controller) {
        await new Promise((r) => navigator.serviceWorker.addEventListener('controllerchange', r, { once: true }));
      }
    });
    await page.setOfflineMode(true);
    server.refuse = true;
    try {
      await page.reload();
      await page.waitForFunction(() => window.duelboardTest && duelboardTest.started(), { timeout: 15000 });
      assert.equal(await page.evaluate(() => duelboardTest.run('text Manager.P1CLP')), 'ok 8000');
      assert.equal(server.servedWhileRefusing, 0);
    } finally {
      server.refuse = false;
      await context.close();
    }
  });

  // The same state in both programs, set up by the same driver lines; the
  // coin screen and the background hold picture files, which arrive after
  // the first frame.
  const states = [
    { what: 'the welcome over the board', lines: [] },
    { what: 'the board', lines: ['call AdCS.FirstB'] },
    { what: 'the coin screen', lines: ['call AdCS.FirstB', 'press #CoinBTool'] },
    // A tinted picture, turned, behind the board.
    { what: 'the icon background', lines: ['call AdCS.FirstB', 'call MenuCS.MBG0B'] },
    // Rows made at run time in a clipped scroll view, with its scroll bar.
    { what: 'the log with its rows', lines: ['call AdCS.FirstB',
      ...[500, 1200, 300, 800, 100, 2000].flatMap((n) => ['call Manager.SwitchmaintoP1cal', `call Manager.InputP1Number "${n}"`, 'call Manager.InputP1Minus']),
      'call Manager.LogB'] },
  ];
  await t.test('a touch phone feels each change, with the sounds, and sees no key hint until a key is pressed', async () => {
    const context = await browser.createBrowserContext();
    const page = await context.newPage();
    await page.evaluateOnNewDocument(() => {
      window.buzzes = [];
      Object.defineProperty(Navigator.prototype, 'vibrate', {
        configurable: true, value(ms) { window.buzzes.push(ms); return true; },
      });
    });
    await openBoard(browser, server.url, { ...phone, hasTouch: true, isMobile: true }, page);
    const run = (line) => page.evaluate((l) => duelboardTest.run(l), line);
    await run('call AdCS.FirstB');
    await tap(page, '#P1LPArea');
    assert.equal(await run('shown Manager.P1KeyHint'), 'ok 0');
    await tap(page, '#P1BM500');
    await tap(page, '#P1LPArea');
    await run('call Manager.InputP1MinusNumber "-7500"');
    const [tick, long] = await page.evaluate(() => window.buzzes);
    assert.equal(await page.evaluate(() => window.buzzes.length), 2);
    assert.ok(tick > 0 && long > tick, `a tick, then a longer buzz at 0: ${tick}, ${long}`);
    // The switch that mutes the life-point sounds stills the buzz too.
    await run('call MenuCS.MSEB 2');
    await run('call Manager.UndoB');
    assert.equal(await run('text Manager.P1CLP'), 'ok 7500');
    assert.equal(await page.evaluate(() => window.buzzes.length), 2);

    // A keyboard: the hint shows from the first key on, and the keys work.
    await tap(page, '#P2LPArea');
    assert.equal(await run('shown Manager.P2KeyHint'), 'ok 0');
    await page.keyboard.press('3');
    await page.keyboard.press('0');
    await page.keyboard.press('0');
    await settle(page);
    assert.equal(await run('shown Manager.P2KeyHint'), 'ok 1');
    assert.equal(await run('text Manager.P2FormulaText'), 'ok 300');
    // Escape gives up the amount: reopened, the pad is empty and Enter deals nothing.
    await page.keyboard.press('Escape');
    await settle(page);
    assert.equal(await run('shown #P2Cal'), 'ok 0');
    await tap(page, '#P2LPArea');
    assert.equal(await run('text Manager.P2FormulaText'), 'ok ');
    await page.keyboard.press('Enter');
    assert.equal(await run('text Manager.P2CLP'), 'ok 8000');
    await context.close();
  });

  for (const state of states) {
    await t.test(`${state.what} looks as the window program draws it`, { skip: !windowExe && 'no window program' }, async (st) => {
      const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'duelboard-web-'));
      st.after(() => fs.rmSync(dir, { recursive: true, force: true }));
      const shot = path.join(dir, 'window.png'), script = path.join(dir, 'state.drive');
      fs.writeFileSync(script, state.lines.join('\n') + '\n');
      // Run beside the browser, not blocking: a browser whose messages wait
      // seconds for an answer loses track of the pages closed just before.
      await execFileAsync(windowExe, ['--script', script, '--screenshot', shot, '--after', '3', '--size', '2532x1170'],
                          { env: { ...process.env, SDL_VIDEODRIVER: 'dummy', SDL_AUDIODRIVER: 'dummy' } });
      server.extra.set('/window.png', fs.readFileSync(shot));
      // A profile of its own: nothing stored by the other tests.
      const context = await browser.createBrowserContext();
      try {
        const page = await openBoard(browser, server.url, phone, await context.newPage());
        for (const line of state.lines) assert.equal(await page.evaluate((l) => duelboardTest.run(l), line), 'ok ');
        await new Promise((r) => setTimeout(r, 2000));  // both displays have counted up, pictures are in
        const diff = await page.evaluate(compareWithWindowShot);
        assert.ok(!diff.size, `sizes differ: ${JSON.stringify(diff.size)}`);
        assert.ok(diff.off / diff.blocks < 0.02, `${diff.off} of ${diff.blocks} blocks differ (worst ${diff.worst})`);
      } finally {
        await context.close();
      }
    });
  }

  await t.test('kept pictures stay in the gallery and get the picked ones\' checks', async (st) => {
    const context = await browser.createBrowserContext();
    st.after(() => context.close());
    const page = await openBoard(browser, server.url, phone, await context.newPage());
    const run = (line) => page.evaluate((l) => duelboardTest.run(l), line);
    // A PNG whose header claims 16384 x 16384: a gigabyte decoded.
    const chunk = (type, data) => {
      const length = Buffer.alloc(4);
      length.writeUInt32BE(data.length);
      return Buffer.concat([length, Buffer.from(type), data, Buffer.alloc(4)]);
    };
    const header = Buffer.alloc(13);
    header.writeUInt32BE(16384, 0);
    header.writeUInt32BE(16384, 4);
    header.set([8, 6, 0, 0, 0], 8);
    const huge = Buffer.concat([Buffer.from([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a]), chunk('IHDR', header),
                                chunk('IDAT', Buffer.alloc(40, 0x78)), chunk('IEND', Buffer.alloc(0))]);
    const die = fs.readFileSync(path.resolve(__dirname, '../../assets/pictures/die_3.png'));
    // Keys in the store's own order: the hostile ones come before the good
    // one, so a loop that stopped at them would leave it out.
    const entries = [
      [42, die], ['/assets/layout/Main01.layout', die], ['/gallery/a/b', die], ['/gallery/..', die],
      ['/gallery/' + 'x'.repeat(300), die], ['/gallery/zhuge', huge], ['/gallery/zz1', die],
    ];
    await page.evaluate((list) => new Promise((resolve, reject) => {
      const open = indexedDB.open('duelboard', 1);
      open.onsuccess = () => {
        const t = open.result.transaction('pictures', 'readwrite');
        for (const [key, bytes] of list) t.objectStore('pictures').put(new Blob([new Uint8Array(bytes)]), key);
        t.oncomplete = () => { open.result.close(); resolve(); };
        t.onerror = () => reject(t.error);
      };
      open.onerror = () => reject(open.error);
    }), entries.map(([k, b]) => [k, [...b]]));
    for (const line of ['setpref string BG1PATH /gallery/zz1', 'setpref int BG1FIRST 1',
                        'setpref string BG2PATH /gallery/zhuge', 'setpref int BG2FIRST 1']) {
      assert.equal(await run(line), 'ok ');
    }
    await page.reload();
    await page.waitForFunction(() => window.duelboardTest && duelboardTest.started());
    // The built-in layout is untouched, nothing was made outside the gallery,
    // and the good picture after the bad keys is shown.
    assert.equal(await run('text Manager.P1CLP'), 'ok 8000');
    assert.deepEqual(await page.evaluate(() => ['/gallery/a', '/gallery/' + 'x'.repeat(300), '/gallery/zz1', '/gallery/zhuge']
      .map((p) => Module.FS.analyzePath(p).exists)), [false, false, true, true]);
    assert.equal(await page.evaluate(() => Module.FS.readFile('/assets/layout/Main01.layout').length > 1000), true);
    await page.waitForFunction(() => duelboardTest.pictureSize('/gallery/zz1') !== null);
    assert.deepEqual(await page.evaluate(() => duelboardTest.pictureSize('/gallery/zz1')), [256, 256]);
    // The kept 16384 x 16384 picture is refused from its header, never decoded.
    await page.waitForFunction(() => duelboardTest.notices.some((n) => /too many pixels/.test(n)));
    assert.equal(await page.evaluate(() => duelboardTest.pictureSize('/gallery/zhuge')), null);
    const notices = await page.evaluate(() => duelboardTest.notices);
    assert.equal(notices.filter((n) => /left out/.test(n)).length, 1, notices.join('\n'));
  });
});

// Runs in the page: the canvas beside window.png, in blocks. Fonts are set
// by different engines, so single pixels along glyph edges differ; blocks of
// 24 x 24 pixels average that away, while a missing panel, a wrong colour or
// a shifted key shows in many blocks.
async function compareWithWindowShot() {
  const img = new Image();
  img.src = 'window.png?' + Math.random();
  await img.decode();
  const board = document.getElementById('board');
  const w = board.width, h = board.height;
  if (img.width !== w || img.height !== h) return { size: [img.width, img.height, w, h] };
  const other = document.createElement('canvas');
  other.width = w;
  other.height = h;
  const oc = other.getContext('2d');
  oc.drawImage(img, 0, 0);
  const a = board.getContext('2d').getImageData(0, 0, w, h).data;
  const b = oc.getImageData(0, 0, w, h).data;
  const B = 24;
  let blocks = 0, off = 0, worst = 0;
  for (let by = 0; by + B <= h; by += B) {
    for (let bx = 0; bx + B <= w; bx += B) {
      const sum = [0, 0, 0];
      for (let y = by; y < by + B; ++y) {
        for (let x = bx; x < bx + B; ++x) {
          const i = (y * w + x) * 4;
          for (let k = 0; k < 3; ++k) sum[k] += a[i + k] - b[i + k];
        }
      }
      const d = Math.max(...sum.map((v) => Math.abs(v) / (B * B)));
      worst = Math.max(worst, d);
      ++blocks;
      if (d > 12) ++off;
    }
  }
  return { blocks, off, worst };
}
