// The board as a screen reader and a keyboard find it: Chromium's
// accessibility tree (the one TalkBack and VoiceOver read) over the
// board, a pad, the menu and a tool panel in English and Japanese; a press
// through the tree; the live region; Tab, Enter and Escape; a zoomed page.
'use strict';

const assert = require('node:assert/strict');
const { openBoard, settle, tap } = require('./page_fixture');

// Every node of the whole snapshot a reader announces, depth first, with
// its depth among those; the page's bare containers pass their children on.
const UNSPOKEN = new Set(['generic', 'none', 'InlineTextBox', 'LineBreak']);
function flatten(node, out = [], depth = 0) {
  const spoken = !UNSPOKEN.has(node.role) && !(node.role === 'StaticText' && out.length > 0 &&
                                               out[out.length - 1].name === node.name);
  if (spoken) out.push({ role: node.role, name: node.name || '', value: node.value, disabled: !!node.disabled, depth });
  for (const c of node.children || []) flatten(c, out, depth + (spoken ? 1 : 0));
  return out;
}

async function tree(page) {
  // The idle page draws a dozen times a second.
  await page.evaluate(() => new Promise((r) => setTimeout(r, 100)));
  await settle(page);
  await settle(page);
  return flatten(await page.accessibility.snapshot({ interestingOnly: false }));
}

const run = (page, line) => page.evaluate((l) => duelboardTest.run(l), line);
const textOf = async (page, ref) => (await run(page, `text ${ref}`)).replace(/^ok /, '');
// A control's caption: its own label's text, or its first child's.
async function captionOf(page, ref) {
  const own = await run(page, `text ${ref}`);
  if (own.startsWith('ok ') && own.length > 3) return own.slice(3);
  return textOf(page, `${ref}/0`);
}

// Presses the control a screen reader would activate: the element the tree
// names, clicked as the reader clicks it (not a touch on the canvas).
async function activate(page, name) {
  const element = await page.$(`aria/${name}[role="button"]`);
  assert.ok(element, `no button "${name}" in the tree`);
  await element.evaluate((e) => e.click());
  await settle(page);
  await settle(page);
}

async function accessChecks(t, browser, server, phone) {
  for (const lang of [{ code: 0, tag: 'en' }, { code: 4, tag: 'ja' }]) {
    await t.test(`a screen reader reads the board, a pad, the menu and a tool panel (${lang.tag})`, async () => {
      const context = await browser.createBrowserContext();
      const page = await openBoard(browser, server.url, phone, await context.newPage());
      await run(page, `setpref int Language ${lang.code}`);
      await run(page, 'reload');
      await run(page, 'call AdCS.FirstB');
      // The start-up cover lies over the board for a second.
      await page.evaluate(() => new Promise((r) => setTimeout(r, 1300)));
      assert.equal(await page.evaluate(() => document.documentElement.lang), lang.tag === 'en' ? 'en' : 'ja');
      const p1 = await textOf(page, '#P1Name'), p2 = await textOf(page, '#P2Name');

      // The board: the halves with their players and totals around every
      // tool key, all named buttons; the canvas itself is out of the tree.
      let nodes = await tree(page);
      assert.ok(!nodes.some((n) => n.role === 'Canvas'), 'the bare canvas is read');
      const buttons = nodes.filter((n) => n.role === 'button');
      assert.ok(buttons.every((n) => n.name.length > 0), 'a button without a name');
      const half2 = buttons.findIndex((n) => n.name.startsWith(`${p2}`) && n.name.includes('8000'));
      const half1 = buttons.findIndex((n) => n.name.startsWith(`${p1}`) && n.name.includes('8000'));
      assert.ok(half2 >= 0 && half1 > half2, JSON.stringify(buttons.map((n) => n.name)));
      for (const tool of ['#TurnBTool', '#LogBTool', '#MenuBTool', '#CoinBTool', '#DiceBTool', '#TimerBTool']) {
        const name = await captionOf(page, tool);
        const at = buttons.findIndex((n) => n.name === name);
        assert.ok(at > half2 && at < half1, `${tool} "${name}" is not read between the halves`);
      }
      const undo = buttons.find((n) => n.name === (lang.code === 0 ? 'Undo' : '戻す'));
      assert.ok(undo && undo.disabled, 'Undo reads as unavailable');

      // The pad: a group titled by its player, its keys and total; the
      // board under it is gone.
      await activate(page, buttons[half1].name);
      assert.equal(await run(page, 'shown #P1Cal'), 'ok 1');
      nodes = await tree(page);
      const group = nodes.find((n) => n.role === 'group');
      assert.ok(group && group.name === p1, JSON.stringify(group));
      for (const digit of ['0', '1', '5', '9']) assert.ok(nodes.some((n) => n.role === 'button' && n.name === digit), digit);
      const damage = await captionOf(page, '#P1BM');
      assert.ok(nodes.some((n) => n.role === 'button' && n.name === damage), damage);
      assert.ok(!nodes.some((n) => n.role === 'button' && n.name.includes(p2) && n.name.includes('8000')), 'the covered board is read');

      // Typing, then "Damage" pressed through the tree: the total changes
      // and the live region says so once the count lands.
      for (const digit of ['5', '0', '0']) await activate(page, digit);
      await activate(page, damage);
      assert.equal(await run(page, 'text Manager.P1CLP'), 'ok 7500');
      await page.waitForFunction((want) => document.getElementById('access-live').textContent === want, { timeout: 5000 },
                                 lang.code === 0 ? `${p1}, 7,500, minus 500` : `${p1}、7,500、マイナス500`);
      const live = await page.$eval('#access-live', (e) => [e.getAttribute('aria-live'), document.querySelectorAll('[aria-live]').length]);
      assert.deepEqual(live, ['polite', 1]);

      // A tool panel: the log, a list holding the change.
      await activate(page, await captionOf(page, '#LogBTool'));
      nodes = await tree(page);
      const list = nodes.findIndex((n) => n.role === 'list');
      assert.ok(list >= 0, 'no list for the log');
      const row = nodes.slice(list + 1, list + 3);
      assert.ok(row[0].role === 'listitem' && row[0].depth === nodes[list].depth + 1 &&
                row.some((n) => n.name.includes('7500') && n.name.includes('-500')), JSON.stringify(row));

      // The menu: a group with its entries; the board is not read; a
      // slider carries its value.
      await run(page, 'call Manager.MenuB');
      nodes = await tree(page);
      const groups = nodes.filter((n) => n.role === 'group' && n.depth === 1);
      assert.ok(groups.length === 1 && groups[0].name.length > 0, JSON.stringify(groups));
      assert.ok(!nodes.some((n) => n.role === 'button' && n.name.includes('7500')), 'the board is read under the menu');
      await run(page, 'press #EntryLPColor');
      nodes = await tree(page);
      const sliders = nodes.filter((n) => n.role === 'slider');
      assert.equal(sliders.length, 4);
      assert.ok(sliders.every((n) => n.name.length > 0 && typeof n.value === 'number'), JSON.stringify(sliders));
      await context.close();
    });
  }

  await t.test('Tab walks the board in reading order, Enter presses and Escape closes', async () => {
    const context = await browser.createBrowserContext();
    const page = await openBoard(browser, server.url, phone, await context.newPage());
    await run(page, 'call AdCS.FirstB');
    const order = (await tree(page)).filter((n) => n.role === 'button').map((n) => n.name);
    const walked = [];
    for (let i = 0; i < order.length; ++i) {
      await page.keyboard.press('Tab');
      walked.push(await page.evaluate(() => document.activeElement.textContent));
    }
    assert.deepEqual(walked, order);
    // The app draws the ring around the control in focus, at its next frame.
    await page.waitForFunction(() => {
      const c = document.getElementById('board');
      const e = document.activeElement.getBoundingClientRect();
      const k = window.devicePixelRatio;
      const x = Math.round(e.left * k) - 2, y = Math.round((e.top + e.height / 2) * k);
      const [r, g, b] = c.getContext('2d').getImageData(x, y, 1, 1).data;
      return r === 255 && g === 212 && b === 121;
    }, { timeout: 3000 });
    // Shift+Tab back to Menu, then Enter opens it and Escape closes it.
    const menu = await captionOf(page, '#MenuBTool');
    for (let i = 0; i < order.length && await page.evaluate(() => document.activeElement.textContent) !== menu; ++i) {
      await page.keyboard.down('Shift');
      await page.keyboard.press('Tab');
      await page.keyboard.up('Shift');
    }
    await page.keyboard.press('Enter');
    await settle(page);
    assert.equal(await run(page, 'shown #MenuCan'), 'ok 1');
    await page.keyboard.press('Escape');
    await settle(page);
    assert.equal(await run(page, 'shown #MenuCan'), 'ok 0');
    await context.close();
  });

  await t.test('the page may be zoomed and the board still takes taps', async () => {
    const context = await browser.createBrowserContext();
    const page = await openBoard(browser, server.url, { ...phone, hasTouch: true }, await context.newPage());
    await run(page, 'call AdCS.FirstB');
    const viewport = await page.$eval('meta[name="viewport"]', (m) => m.content);
    assert.ok(!/maximum-scale|user-scalable/.test(viewport), viewport);
    const session = await page.createCDPSession();
    await session.send('Emulation.setPageScaleFactor', { pageScaleFactor: 2 });
    await settle(page);
    assert.equal(await page.evaluate(() => window.visualViewport.scale), 2);
    // The canvas keeps the page's size (a zoom only enlarges the view of
    // it), and a touch on player 1's half in the zoomed view opens its pad.
    assert.deepEqual(await page.evaluate(() => [innerWidth, innerHeight]), [phone.width, phone.height]);
    await tap(page, '#P1LPArea');
    assert.equal(await run(page, 'shown #P1Cal'), 'ok 1');
    await context.close();
  });
}

module.exports = { accessChecks };
