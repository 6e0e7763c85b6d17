// The board for screen readers: invisible page elements over the canvas,
// one for each control and text the program reads out (a button with its
// caption, a slider with its value, texts, groups titled as their panels,
// the log as a list), each lying over what it stands for so that touch
// exploration finds it where it is drawn; and one polite live region for
// what the program announces. The elements take no pointer input: taps go
// to the canvas as before, while a screen reader's activation, Enter or
// Space presses the control through the program, as a tap would.
'use strict';

(function () {
  const root = document.createElement('div');
  root.id = 'access';
  const live = document.createElement('div');
  live.id = 'access-live';
  live.setAttribute('aria-live', 'polite');
  live.setAttribute('aria-atomic', 'true');
  document.body.append(root, live);

  const ROLES = {
    group: () => { const e = document.createElement('div'); e.setAttribute('role', 'group'); return e; },
    list: () => { const e = document.createElement('div'); e.setAttribute('role', 'list'); return e; },
    listitem: () => { const e = document.createElement('div'); e.setAttribute('role', 'listitem'); return e; },
    button: () => { const e = document.createElement('button'); e.type = 'button'; return e; },
    slider: () => {
      const e = document.createElement('div');
      e.setAttribute('role', 'slider');
      e.setAttribute('aria-valuemin', '0');
      e.setAttribute('aria-valuemax', '100');
      e.tabIndex = 0;
      return e;
    },
    text: () => document.createElement('div'),
  };

  let version = -1;
  let nodes = [];       // {role, depth, enabled, value, x, y, w, h, id, name, element}
  let shape = '';       // roles, depths and ids: when it is the same, elements are kept
  let keyed = false;    // a key pressed the focus just now; its click is not a second press
  const hooks = { dpr: () => 1, wake: () => {} };
  const said = [];

  function parse(text) {
    const lines = text.split('\n');
    const lang = lines.shift() || 'en';
    const out = [];
    for (const line of lines) {
      if (!line) continue;
      const f = line.split('\t');
      out.push({ role: f[0], depth: Number(f[1]), enabled: f[2] === '1', value: Number(f[3]),
                 x: Number(f[4]), y: Number(f[5]), w: Number(f[6]), h: Number(f[7]), id: f[8],
                 name: f.slice(9).join(' ') });
    }
    return { lang, list: out };
  }

  // The element's name, value and rectangle, relative to its container's.
  function dress(n, parent) {
    const e = n.element;
    const k = hooks.dpr();
    const px = (v) => `${(v / k).toFixed(2)}px`;
    const s = e.style;
    s.left = px(n.x - (parent ? parent.x : 0));
    s.top = px(n.y - (parent ? parent.y : 0));
    s.width = px(n.w);
    s.height = px(n.h);
    if (n.role === 'group' || n.role === 'list') {
      if (e.getAttribute('aria-label') !== n.name) {
        if (n.name) e.setAttribute('aria-label', n.name); else e.removeAttribute('aria-label');
      }
    } else if (n.role === 'slider') {
      e.setAttribute('aria-label', n.name);
      e.setAttribute('aria-valuenow', String(n.value));
      e.setAttribute('aria-valuetext', `${n.value}%`);
    } else if (n.role === 'listitem') {
      // A row's own text sits in a child, so that controls on the row stay.
      if (!e.firstChild || e.firstChild.nodeType !== Node.TEXT_NODE) e.prepend(document.createTextNode(''));
      if (e.firstChild.data !== n.name) e.firstChild.data = n.name;
    } else if (e.textContent !== n.name) {
      e.textContent = n.name;
    }
    if (n.role === 'button') {
      if (n.enabled) e.removeAttribute('aria-disabled'); else e.setAttribute('aria-disabled', 'true');
    }
  }

  function build(list) {
    const focusedId = root.contains(document.activeElement) ? document.activeElement.dataset.id : null;
    root.replaceChildren();
    const open = [];  // the containers around the node being placed, by depth
    list.forEach((n, index) => {
      n.element = (ROLES[n.role] || ROLES.text)();
      n.element.dataset.id = n.id;
      n.element.dataset.index = String(index);
      open.length = Math.min(open.length, n.depth);
      const parent = open.length > 0 ? open[open.length - 1] : null;
      dress(n, parent);
      (parent ? parent.element : root).appendChild(n.element);
      if (n.role === 'group' || n.role === 'list' || n.role === 'listitem') open[n.depth] = n;
    });
    if (focusedId !== null) {
      const again = list.find((n) => n.id === focusedId && (n.role === 'button' || n.role === 'slider'));
      if (again) again.element.focus({ preventScroll: true });
      else if (started()) Module._duelboard_access_focus(version, -1);
    }
  }

  function started() { return window.Module && typeof Module._duelboard_access_press === 'function'; }
  function indexOf(target) {
    const e = target && target.closest ? target.closest('[data-index]') : null;
    return e && root.contains(e) ? Number(e.dataset.index) : -1;
  }

  root.addEventListener('click', (e) => {
    const i = indexOf(e.target);
    if (i < 0 || !started() || keyed) return;
    const n = nodes[i];
    if (!n || n.role !== 'button') return;
    Module._duelboard_access_press(version, i);
    hooks.wake();
  });
  root.addEventListener('focusin', (e) => {
    const i = indexOf(e.target);
    if (i >= 0 && started()) { Module._duelboard_access_focus(version, i); hooks.wake(); }
  });
  root.addEventListener('focusout', (e) => {
    if (started() && !(e.relatedTarget && root.contains(e.relatedTarget))) {
      Module._duelboard_access_focus(version, -1);
      hooks.wake();
    }
  });
  // A slider moves by a twentieth for an arrow, a fifth for a page key.
  const STEPS = { ArrowRight: 5, ArrowUp: 5, ArrowLeft: -5, ArrowDown: -5, PageUp: 20, PageDown: -20 };
  root.addEventListener('keydown', (e) => {
    const i = indexOf(e.target);
    const n = nodes[i];
    if (!n || !started()) return;
    if (n.role === 'slider') {
      let to = null;
      if (e.key in STEPS) to = n.value + STEPS[e.key];
      if (e.key === 'Home') to = 0;
      if (e.key === 'End') to = 100;
      if (to === null) return;
      e.preventDefault();
      e.stopPropagation();
      Module._duelboard_access_slide(version, i, Math.min(Math.max(to, 0), 100) / 100);
      hooks.wake();
      return;
    }
    if (n.role === 'button' && (e.key === 'Enter' || e.key === ' ') && !e.repeat) {
      // The program decides: Enter stays the damage key while a pad is open.
      e.preventDefault();
      e.stopPropagation();
      keyed = true;
      setTimeout(() => { keyed = false; }, 0);
      Module._duelboard_focus_key(e.key === 'Enter' ? 1 : 0);
      hooks.wake();
    }
  });

  window.duelboardAccess = {
    hooks,
    // A new reading order from the program.
    tree(v, text) {
      const { lang, list } = parse(text);
      if (document.documentElement.lang !== lang) document.documentElement.lang = lang;
      const next = list.map((n) => `${n.role}:${n.depth}:${n.id}`).join(' ');
      version = v;
      if (next === shape) {
        list.forEach((n, i) => { n.element = nodes[i].element; });
        const open = [];
        list.forEach((n) => {
          open.length = Math.min(open.length, n.depth);
          dress(n, open.length > 0 ? open[open.length - 1] : null);
          if (n.role === 'group' || n.role === 'list' || n.role === 'listitem') open[n.depth] = n;
        });
      } else {
        shape = next;
        build(list);
      }
      nodes = list;
    },
    // Said once by a screen reader, after what it is saying now.
    announce(text) {
      said.push(text);
      if (said.length > 50) said.shift();
      // The same sentence twice in a row is still news: the region is
      // emptied first so that it changes.
      live.textContent = '';
      setTimeout(() => { live.textContent = text; }, 30);
    },
    said: () => said.slice(),
    nodeCount: () => nodes.length,
  };
})();
