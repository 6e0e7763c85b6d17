// The page around the program: the canvas and its drawing calls, pointer
// input, Web Audio, the wake lock, localStorage, the gallery (a file chooser
// and IndexedDB), portrait handling, the frame loop and a hook for tests.
'use strict';

(function () {
  const canvas = document.getElementById('board');
  const ctx = canvas.getContext('2d', { alpha: false });
  const noticeBox = document.getElementById('notice');
  const chooser = document.getElementById('gallery');
  const BACKDROP = 'rgb(12,12,16)';
  // The window program sets CJK text in Noto Sans CJK; a phone has its own.
  const FALLBACK = '"DejaVu Sans", "Noto Sans CJK JP", "Noto Sans CJK SC", "Noto Sans CJK TC", ' +
                   '"Hiragino Sans", "PingFang SC", "Microsoft YaHei", sans-serif';

  let started = false;
  let lost = true;          // the picture on the canvas is stale
  let dpr = 1;
  let soundUntil = 0;       // ms: until then a clip is sounding

  function rgba(v, i) {
    const c = (k) => Math.round(Math.min(Math.max(v[i + k], 0), 1) * 255);
    return `rgba(${c(0)},${c(1)},${c(2)},${Math.min(Math.max(v[i + 3], 0), 1)})`;
  }

  // The program's paths are absolute in its own file system (/assets/...);
  // the site holds the same files below its root.
  function urlOf(path) { return new URL(path.replace(/^\/+/, ''), document.baseURI).href; }

  // ---- pictures -------------------------------------------------------
  const pictures = new Map();  // path -> {ready, source, tints}

  function pictureEntry(path) {
    let e = pictures.get(path);
    if (e) return e;
    e = { ready: false, failed: false, source: null, tints: new Map() };
    pictures.set(path, e);
    if (path.startsWith('/gallery/')) {
      gallery.decode(path, Math.max(canvas.width, canvas.height));
    } else {
      const img = new Image();
      img.onload = () => { e.source = img; e.ready = true; redrawSoon(); };
      img.onerror = () => { e.failed = true; console.warn('duelboard: cannot show the picture ' + path); };
      img.src = urlOf(path);
    }
    return e;
  }

  function tinted(e, v) {
    const r = Math.round(v[10] * 255), g = Math.round(v[11] * 255), b = Math.round(v[12] * 255);
    if (r >= 255 && g >= 255 && b >= 255) return e.source;
    const key = `${r},${g},${b}`;
    let t = e.tints.get(key);
    if (t) return t;
    const w = e.source.width, h = e.source.height;
    t = document.createElement('canvas');
    t.width = w; t.height = h;
    const c = t.getContext('2d');
    c.drawImage(e.source, 0, 0);
    c.globalCompositeOperation = 'multiply';
    c.fillStyle = `rgb(${r},${g},${b})`;
    c.fillRect(0, 0, w, h);
    c.globalCompositeOperation = 'destination-in';
    c.drawImage(e.source, 0, 0);
    if (e.tints.size > 16) e.tints.clear();
    e.tints.set(key, t);
    return t;
  }

  // ---- text -----------------------------------------------------------
  const fits = new Map();
  const MAX_PIXELS = 1024, MAX_BOX = 8192, KEEP = 512, MAX_LINES = 200;

  function fontOf(family, bold, px) {
    return `${bold ? 'bold ' : ''}${px}px "${family.replace(/"/g, '')}", ${FALLBACK}`;
  }

  function lineHeight(font) {
    ctx.font = font;
    const m = ctx.measureText('Mg');
    return { ascent: m.fontBoundingBoxAscent, height: Math.ceil(m.fontBoundingBoxAscent + m.fontBoundingBoxDescent) };
  }

  // Type scales in proportion to its size, so one measurement at a
  // reference size gives the size at which every line fits the width and
  // all of them the height; a check at that size takes off the pixel that
  // rounding may have added. The window program fits its text the same way.
  const REFERENCE_PX = 100;
  const metrics = new Map();  // font family and weight -> line height per pixel of size
  function heightPerPx(family, bold) {
    const key = `${family}\0${bold}`;
    let k = metrics.get(key);
    if (k === undefined) {
      k = lineHeight(fontOf(family, bold, REFERENCE_PX)).height / REFERENCE_PX;
      metrics.set(key, k);
    }
    return k;
  }

  function widest(lines) {
    let w = 0;
    for (const l of lines) if (l !== '') w = Math.max(w, ctx.measureText(l).width);
    return w;
  }

  function fit(family, bold, text, boxW, boxH, maxPx) {
    const key = `${family}\0${bold}\0${boxW}x${boxH}@${maxPx}\0${text}`;
    let f = fits.get(key);
    if (f) return f;
    const lines = text.split('\n').slice(0, MAX_LINES).map((l) => l.replace(/\r$/, ''));
    ctx.font = fontOf(family, bold, REFERENCE_PX);
    const wide = widest(lines);
    let px = Math.min(maxPx, Math.floor(boxH / (lines.length * heightPerPx(family, bold))));
    if (wide > 0) px = Math.min(px, Math.floor((boxW * REFERENCE_PX) / wide));
    px = Math.max(1, px);
    let font = fontOf(family, bold, px), lh = lineHeight(font);
    while (px > 1 && (lines.length * lh.height > boxH || widest(lines) > boxW)) {
      --px;
      font = fontOf(family, bold, px);
      lh = lineHeight(font);
    }
    f = { font, ascent: lh.ascent, skip: lh.height, lines: lines.map((l) => ({ text: l, width: ctx.measureText(l).width })) };
    if (fits.size > KEEP) fits.clear();
    fits.set(key, f);
    return f;
  }

  // ---- the canvas calls of the program ------------------------------------
  let clipped = false;
  const canvasCalls = {
    begin(width, height, x, y, w, h, covered) {
      if (clipped) { ctx.restore(); clipped = false; }
      ctx.setTransform(1, 0, 0, 1, 0, 0);
      ctx.globalAlpha = 1;
      // A frame whose first picture hides every pixel (the start-up cover, a
      // full-screen background) needs no backdrop: on a phone's 3x canvas
      // the fill alone is a good part of the first frame.
      if (!covered) {
        ctx.fillStyle = BACKDROP;
        ctx.fillRect(0, 0, width, height);
      }
      this.clip(x, y, w, h);
    },
    clip(x, y, w, h) {
      if (clipped) ctx.restore();
      ctx.save();
      clipped = true;
      ctx.setTransform(1, 0, 0, 1, 0, 0);
      ctx.beginPath();
      ctx.rect(x, y, w, h);
      ctx.clip();
    },
    shape(kind, v) {
      const lx = v[6], ly = v[7], hx = v[8], hy = v[9], radius = v[14] > 0 ? v[14] : 0;
      if (!(hx > lx) || !(hy > ly)) return;
      ctx.setTransform(v[0], v[1], v[2], v[3], v[4], v[5]);
      ctx.fillStyle = rgba(v, 10);
      const cx = (lx + hx) / 2, cy = (ly + hy) / 2, rx = (hx - lx) / 2, ry = (hy - ly) / 2;
      const shortest = Math.min(rx, ry);
      ctx.beginPath();
      if (kind === 1 && radius > 0) {  // rounded
        const r = Math.min(radius, shortest);
        ctx.moveTo(lx + r, ly);
        ctx.arcTo(hx, ly, hx, hy, r);
        ctx.arcTo(hx, hy, lx, hy, r);
        ctx.arcTo(lx, hy, lx, ly, r);
        ctx.arcTo(lx, ly, hx, ly, r);
        ctx.closePath();
        ctx.fill();
      } else if (kind === 2) {  // circle
        ctx.ellipse(cx, cy, rx, ry, 0, 0, 2 * Math.PI);
        ctx.fill();
      } else if (kind === 3) {  // ring: without a width a tenth of its size thick
        const width = Math.min(radius > 0 ? radius : shortest * 0.2, shortest);
        ctx.ellipse(cx, cy, rx, ry, 0, 0, 2 * Math.PI);
        if (rx - width > 0 && ry - width > 0) {
          ctx.moveTo(cx + rx - width, cy);
          ctx.ellipse(cx, cy, rx - width, ry - width, 0, 0, 2 * Math.PI, true);
        }
        ctx.fill('evenodd');
      } else {
        ctx.fillRect(lx, ly, hx - lx, hy - ly);
      }
    },
    picture(path, v) {
      const e = pictureEntry(path);
      if (!e.ready) return;
      let lx = v[6], ly = v[7], hx = v[8], hy = v[9];
      const ox = v[14], oy = v[15], tx = Math.abs(v[16]), ty = Math.abs(v[17]);
      if (v[18] && e.source.width > 0 && e.source.height > 0) {
        // The largest rectangle of the picture's proportions inside this one.
        const k = Math.min((hx - lx) / e.source.width, (hy - ly) / e.source.height);
        const mx = (lx + hx) / 2, my = (ly + hy) / 2, w = e.source.width * k / 2, h = e.source.height * k / 2;
        lx = mx - w; hx = mx + w; ly = my - h; hy = my + h;
      }
      if (!(hx > lx) || !(hy > ly) || !(tx > 0) || !(ty > 0)) return;
      const src = tinted(e, v);
      const iw = src.width, ih = src.height;
      if (!iw || !ih) return;
      ctx.setTransform(v[0], v[1], v[2], v[3], v[4], v[5]);
      ctx.globalAlpha = Math.min(Math.max(v[13], 0), 1);
      // Pictures have v upward: the top row lies at hi.y.
      if (tx === 1 && ty === 1 && ox === 0 && oy === 0) {
        ctx.transform((hx - lx) / iw, 0, 0, -(hy - ly) / ih, lx, hy);
        ctx.drawImage(src, 0, 0);
      } else {
        ctx.transform((hx - lx) / (iw * tx), 0, 0, -(hy - ly) / (ih * ty), lx, hy);
        const pattern = ctx.createPattern(src, 'repeat');
        pattern.setTransform(new DOMMatrix([1, 0, 0, 1, -ox * iw, oy * ih]));
        ctx.fillStyle = pattern;
        ctx.fillRect(0, 0, iw * tx, ih * ty);
      }
      ctx.globalAlpha = 1;
    },
    label(family, bold, text, v) {
      const [a, b, c, d, e, f] = v;
      const sx = Math.hypot(a, b), sy = Math.hypot(c, d);
      if (!(sx > 1e-4) || !(sy > 1e-4)) return;
      const lx = v[6], ly = v[7], hx = v[8], hy = v[9];
      const px = (x) => (x > 0 ? Math.floor(x + 0.001) : 0);
      const boxW = Math.min(px((hx - lx) * sx), MAX_BOX), boxH = Math.min(px((hy - ly) * sy), MAX_BOX);
      const maxPx = Math.min(px(v[14] * sy), MAX_PIXELS);
      if (boxW < 1 || boxH < 1 || maxPx < 1) return;
      const block = fit(family, bold, text, boxW, boxH, maxPx);
      const align = v[15] | 0, column = align % 3, row = Math.floor(align / 3);
      const blockH = ((block.lines.length - 1) * block.skip + block.skip) / sy;
      let top = hy;
      if (row === 1) top = (ly + hy + blockH) / 2;
      if (row === 2) top = ly + blockH;
      ctx.font = block.font;
      ctx.fillStyle = rgba(v, 10);
      ctx.textBaseline = 'alphabetic';
      block.lines.forEach((line, i) => {
        if (line.text === '') return;
        const lineTop = top - (i * block.skip) / sy;
        const w = line.width / sx;
        let left = lx;
        if (column === 1) left = (lx + hx - w) / 2;
        if (column === 2) left = hx - w;
        ctx.setTransform(a, b, c, d, e, f);
        ctx.translate(left, lineTop);
        ctx.scale(1 / sx, -1 / sy);
        ctx.fillText(line.text, 0, block.ascent);
      });
    },
  };

  // ---- sound ------------------------------------------------------------
  const AudioContextClass = window.AudioContext || window.webkitAudioContext;
  // Browsers want the AudioContext made at the first touch, and making it
  // costs a start: the clips are only listed at start, fetched after the
  // first frame and decoded once the context is there.
  const audio = {
    context: null, clips: new Map(), buffers: new Map(), playing: new Map(), started: [], fetching: false,
    clip(name, path) {
      if (!AudioContextClass) return;
      this.clips.set(name, { path, data: null });
      if (this.fetching) this.fetchClip(name);
    },
    // After the first frame: the bytes of every clip.
    fetchAll() {
      this.fetching = true;
      for (const name of this.clips.keys()) this.fetchClip(name);
    },
    fetchClip(name) {
      const clip = this.clips.get(name);
      fetch(urlOf(clip.path)).then((r) => r.arrayBuffer())
        .then((data) => { clip.data = data; this.decode(name); })
        .catch(() => console.warn('duelboard: cannot play the clip ' + name));
    },
    decode(name) {
      const clip = this.clips.get(name);
      if (!this.context || !clip || !clip.data || this.buffers.has(name)) return;
      const data = clip.data;
      clip.data = null;
      this.context.decodeAudioData(data)
        .then((buffer) => this.buffers.set(name, buffer))
        .catch(() => console.warn('duelboard: cannot play the clip ' + name));
    },
    play(name) {
      const buffer = this.buffers.get(name);
      if (!this.context || !buffer || this.context.state !== 'running') return;
      // A clip asked for again while it sounds starts over.
      const before = this.playing.get(name);
      if (before) { try { before.stop(); } catch (e) { /* already ended */ } }
      const source = this.context.createBufferSource();
      source.buffer = buffer;
      source.connect(this.context.destination);
      source.onended = () => { if (this.playing.get(name) === source) this.playing.delete(name); };
      source.start();
      this.playing.set(name, source);
      this.started.push(name);
      if (this.started.length > 100) this.started.shift();
      soundUntil = Math.max(soundUntil, performance.now() + buffer.duration * 1000);
    },
    // Browsers keep audio silent until the user touches the page.
    unlock() {
      if (!AudioContextClass) return;
      if (!this.context) {
        this.context = new AudioContextClass();
        for (const name of this.clips.keys()) this.decode(name);
      }
      if (this.context.state !== 'running') this.context.resume().catch(() => {});
    },
  };

  // ---- keeping the screen awake -------------------------------------------
  const wakeLock = {
    wanted: false, sentinel: null,
    set(on) {
      this.wanted = on;
      if (on) this.take();
      else if (this.sentinel) { this.sentinel.release().catch(() => {}); this.sentinel = null; }
    },
    take() {
      if (!this.wanted || this.sentinel || !navigator.wakeLock || document.visibilityState !== 'visible') return;
      navigator.wakeLock.request('screen').then((s) => {
        if (!this.wanted) { s.release().catch(() => {}); return; }
        this.sentinel = s;
        s.addEventListener('release', () => { if (this.sentinel === s) this.sentinel = null; });
      }).catch(() => {});
    },
  };
  // The browser drops the lock whenever the page hides.
  document.addEventListener('visibilitychange', () => {
    if (document.visibilityState === 'visible') { wakeLock.take(); lost = true; wake(); }
    else flush();
  });
  // Hidden or left, the page may never come back: what the app held back
  // (a running clock's last seconds) is written now.
  function flush() { if (started) Module._duelboard_flush(); }
  window.addEventListener('pagehide', flush);

  // ---- the device's buzz ------------------------------------------------------
  // Only where the browser offers vibration; elsewhere the program's calls
  // change nothing.
  const haptics = {
    vibrate(ms) {
      if (typeof navigator.vibrate !== 'function') return;
      try { navigator.vibrate(ms); } catch (err) { /* refused: no buzz */ }
    },
  };

  // ---- the preference store -------------------------------------------------
  const storage = {
    available() {
      try {
        const probe = 'duelboard/probe';
        window.localStorage.setItem(probe, '1');
        window.localStorage.removeItem(probe);
        return true;
      } catch (e) { return false; }
    },
    get(name) { try { return window.localStorage.getItem(name); } catch (e) { return null; } },
    set(name, value) { try { window.localStorage.setItem(name, value); return true; } catch (e) { return false; } },
  };

  // ---- notices --------------------------------------------------------------
  const notices = [];
  function notice(text) {
    notices.push(text);
    noticeBox.textContent = text;
    noticeBox.classList.add('shown');
    setTimeout(() => noticeBox.classList.remove('shown'), 10000);
  }
  noticeBox.addEventListener('pointerdown', () => noticeBox.classList.remove('shown'));

  // ---- the gallery ------------------------------------------------------------
  // Picked pictures are kept in IndexedDB under "/gallery/<name>"; each name
  // is also an empty file in the program's file system, so that the app finds
  // the stored name at the next start.
  //
  // Whatever else the store holds (another page of this site, an older build,
  // a hand in the browser's tools) must not reach the program's files: a key
  // is a kept name only inside the gallery's folder, a plain file name, and
  // short. Names made here are far inside it.
  const KEPT_NAME = /^\/gallery\/[0-9A-Za-z_-][0-9A-Za-z._-]{0,63}$/;
  const keptName = (key) => typeof key === 'string' && KEPT_NAME.test(key);

  // Empty when the picture may be decoded, else the reason to show: the
  // program's own checks, before anything decodes it.
  function pictureRefusal(blob) {
    if (blob.size > Module._duelboard_max_picture_bytes()) return Promise.resolve('The picture is too large a file to show.');
    return blob.arrayBuffer().then((data) => {
      const bytes = new Uint8Array(data);
      const at = Module._malloc(Math.max(1, bytes.length));
      try {
        Module.HEAPU8.set(bytes, at);
        return Module.ccall('duelboard_check_picture', 'string', ['number', 'number'], [at, bytes.length]);
      } finally {
        Module._free(at);
      }
    });
  }

  const gallery = {
    db: null,
    open() {
      if (this.db) return this.db;
      this.db = new Promise((resolve, reject) => {
        if (!window.indexedDB) { reject(new Error('no IndexedDB')); return; }
        const request = indexedDB.open('duelboard', 1);
        request.onupgradeneeded = () => request.result.createObjectStore('pictures');
        request.onsuccess = () => resolve(request.result);
        request.onerror = () => reject(request.error);
      });
      return this.db;
    },
    transact(mode, work) {
      return this.open().then((db) => new Promise((resolve, reject) => {
        const t = db.transaction('pictures', mode);
        const result = work(t.objectStore('pictures'));
        t.oncomplete = () => resolve(result.result);
        t.onerror = () => reject(t.error);
        t.onabort = () => reject(t.error);
      }));
    },
    // The kept names, asked for as the page's script runs: the database
    // opens and answers while the program still loads, not after it.
    keptKeys: null,
    readKeys() {
      if (!this.keptKeys) this.keptKeys = this.transact('readonly', (s) => s.getAllKeys());
      return this.keptKeys;
    },
    // Before the app starts: the names kept, as files. A key that is no kept
    // name is skipped, and the others still come; the page says so once.
    restore() {
      return this.readKeys().then((keys) => {
        if (!Module.FS.analyzePath('/gallery').exists) Module.FS.mkdir('/gallery');
        const skipped = [];
        for (const key of keys) {
          try {
            if (keptName(key)) Module.FS.writeFile(key, ''); else skipped.push(key);
          } catch (e) { skipped.push(key); }
        }
        if (skipped.length > 0) {
          console.warn('duelboard: kept picture names left out: ' + skipped.map((k) => JSON.stringify(String(k).slice(0, 80))).join(', '));
          notice('Some pictures kept in this browser were left out: their names are not the gallery\'s.');
        }
      }).catch(() => {});
    },
    pick(maxSize) {
      chooser.value = '';
      let answered = false;
      const answer = (name) => {
        if (answered) return;
        answered = true;
        if (name) Module.ccall('duelboard_picked', null, ['string', 'number'], [name, 1]);
        else Module.ccall('duelboard_picked', null, ['string', 'number'], ['', 0]);
        wake();
      };
      chooser.oncancel = () => answer(null);
      // Browsers without the cancel event only give the page its focus back;
      // a chooser closed with no file then counts as cancelled.
      window.addEventListener('focus', () => setTimeout(() => {
        if (!chooser.files || chooser.files.length === 0) answer(null);
      }, 1000), { once: true });
      chooser.onchange = () => {
        const file = chooser.files && chooser.files[0];
        if (!file) { answer(null); return; }
        // Checked before anything decodes it, as the window program checks.
        pictureRefusal(file).then((why) => {
          if (why) { notice(why); answer(null); return; }
          const name = '/gallery/' + Date.now().toString(36) + Math.floor(Math.random() * 1e6).toString(36);
          return this.transact('readwrite', (s) => s.put(file, name)).then(() => {
            if (!Module.FS.analyzePath('/gallery').exists) Module.FS.mkdir('/gallery');
            Module.FS.writeFile(name, '');
            pictures.delete(name);
            answer(name);
          });
        }).catch(() => { notice('The picture could not be kept in this browser.'); answer(null); });
      };
      chooser.click();
    },
    load(path, maxSize) {
      if (!keptName(path) || !Module.FS.analyzePath(path).exists) return false;
      pictures.delete(path);
      this.decode(path, maxSize);
      return true;
    },
    // Decodes at no more than `maxSize` on the longer side.
    decode(path, maxSize) {
      let e = pictures.get(path);
      if (!e) { e = { ready: false, failed: false, source: null, tints: new Map() }; pictures.set(path, e); }
      this.transact('readonly', (s) => s.get(path)).then((blob) => {
        if (!(blob instanceof Blob)) throw new Error('gone');
        // A kept picture gets the checks a picked one got: what the store
        // holds may come from an older build, or from anyone.
        return pictureRefusal(blob).then((why) => {
          if (why) { notice(why); throw new Error(why); }
          return blob;
        });
      }).then((blob) => {
        // Stood upright as the camera recorded it, as the window program does.
        return createImageBitmap(blob, { imageOrientation: 'from-image' }).then((full) => {
          const k = maxSize > 0 ? Math.min(1, maxSize / Math.max(full.width, full.height)) : 1;
          if (k >= 1) return full;
          return createImageBitmap(full, { resizeWidth: Math.max(1, Math.round(full.width * k)),
                                           resizeHeight: Math.max(1, Math.round(full.height * k)),
                                           resizeQuality: 'high' });
        });
      }).then((bitmap) => { e.source = bitmap; e.ready = true; redrawSoon(); })
        .catch(() => { e.failed = true; });
    },
  };
  gallery.readKeys().catch(() => {});  // a failure is restore()'s to handle

  // ---- size and orientation ---------------------------------------------------
  function fitCanvas() {
    const vw = window.innerWidth, vh = window.innerHeight;
    dpr = window.devicePixelRatio || 1;
    // The board takes the layout's shape for the page's own size: a phone
    // held upright shows the upright board, never the landscape one turned.
    canvas.style.width = vw + 'px';
    canvas.style.height = vh + 'px';
    const w = Math.max(1, Math.round(vw * dpr)), h = Math.max(1, Math.round(vh * dpr));
    if (canvas.width !== w || canvas.height !== h) {
      canvas.width = w;
      canvas.height = h;
      clipped = false;
    }
    if (started) Module._duelboard_resize(w, h, dpr);
    lost = true;
    wake();
  }
  window.addEventListener('resize', fitCanvas);
  window.addEventListener('orientationchange', fitCanvas);
  if (window.screen && screen.orientation) screen.orientation.addEventListener('change', fitCanvas);

  // A page point to canvas pixels, and back.
  function toCanvas(clientX, clientY) {
    return [clientX * dpr, clientY * dpr];
  }
  function toPage(x, y) {
    const cx = x / dpr, cy = y / dpr;
    return [cx, cy];
  }

  // ---- input ----------------------------------------------------------------
  function pointer(phase, e) {
    if (!started) return;
    const [x, y] = toCanvas(e.clientX, e.clientY);
    Module._duelboard_pointer(phase, e.pointerId | 0, x, y, e.timeStamp);
    wake();
  }
  canvas.addEventListener('pointerdown', (e) => {
    if (e.pointerType === 'mouse' && e.button !== 0) return;
    e.preventDefault();
    audio.unlock();
    try { canvas.setPointerCapture(e.pointerId); } catch (err) { /* gone already */ }
    pointer(0, e);
  });
  canvas.addEventListener('pointermove', (e) => { if (e.buttons || e.pointerType !== 'mouse') pointer(1, e); });
  canvas.addEventListener('pointerup', (e) => {
    audio.unlock();  // some browsers unlock audio only at the end of a touch
    pointer(2, e);
    // Installed and full screen, the board may hold landscape by itself.
    if (document.fullscreenElement && screen.orientation && screen.orientation.lock) {
      screen.orientation.lock('landscape').catch(() => {});
    }
  });
  canvas.addEventListener('pointercancel', (e) => { if (started) Module._duelboard_pointer(3, 0, 0, 0, e.timeStamp); });
  canvas.addEventListener('wheel', (e) => {
    e.preventDefault();
    if (!started) return;
    const [x, y] = toCanvas(e.clientX, e.clientY);
    const unit = e.deltaMode === 1 ? 3 : e.deltaMode === 2 ? 0.2 : 100;
    Module._duelboard_wheel(x, y, -e.deltaY / unit);
    wake();
  }, { passive: false });
  // The window program's keys (docs/window.md): each presses the control a
  // finger would press for it. The numbers are the program's key commands:
  // 0 digit, 1 damage, 2 gain, 3 clear, 4 back, 5 quick amount; -1 a key that
  // presses nothing but still tells the program a keyboard is in use.
  function keyCommand(key) {
    if (/^[0-9]$/.test(key)) return [0, Number(key)];
    switch (key) {
      case 'Enter': case '-': return [1, 0];
      case '+': case '=': return [2, 0];
      case 'Backspace': case 'Delete': return [3, 0];
      case 'Escape': return [4, 0];
      case 'F1': case 'F2': case 'F3': case 'F4': return [5, Number(key.slice(1)) - 1];
      default: return [-1, 0];
    }
  }
  document.addEventListener('keydown', (e) => {
    // Held keys do not repeat; the browser keeps its own shortcuts; a
    // phone's on-screen keyboard sends keys it cannot name.
    if (!started || e.repeat || e.isComposing || e.key === 'Unidentified') return;
    // The name entry's own field takes its keys itself.
    if (e.target instanceof HTMLInputElement) return;
    if (e.ctrlKey || e.metaKey || e.altKey) return;
    const [command, index] = keyCommand(e.key);
    if (command >= 0) e.preventDefault();
    Module._duelboard_key(command, index);
    wake();
  });
  for (const type of ['contextmenu', 'dblclick', 'selectstart']) {
    document.addEventListener(type, (e) => e.preventDefault());
  }
  // One finger never scrolls the page; two may zoom it, for a player who
  // needs the board larger.
  document.addEventListener('touchmove', (e) => { if (e.touches.length < 2) e.preventDefault(); }, { passive: false });

  // ---- frames -----------------------------------------------------------------
  let idleTimer = 0, framePending = false;
  // ms since navigation: the program ready, its start and its first frame
  // (with the time each took), for the benchmarks.
  const stats = { readyMs: 0, startMs: 0, startSpent: 0, firstFrameMs: 0, firstFrameSpent: 0, drawn: [], idle: [] };
  function frame() {
    framePending = false;
    const t0 = performance.now();
    const flags = Module._duelboard_frame(t0 / 1000, lost ? 1 : 0, t0 < soundUntil ? 1 : 0);
    const spent = performance.now() - t0;
    lost = false;
    const list = (flags & 2) ? stats.drawn : stats.idle;
    list.push(spent);
    if (list.length > 600) list.shift();
    if ((flags & 2) && !stats.firstFrameMs) {
      stats.firstFrameMs = performance.now();
      stats.firstFrameSpent = spent;
      afterFirstFrame();
    }
    // Idle, the loop wakes a dozen times a second so clocks keep real time.
    if (flags & 1) schedule(); else idleTimer = setTimeout(() => { idleTimer = 0; schedule(); }, 80);
  }
  function schedule() {
    if (framePending) return;
    framePending = true;
    requestAnimationFrame(frame);
  }
  // A picture arrived: the screen did not change, but what it shows did.
  function redrawSoon() {
    lost = true;
    wake();
  }
  function wake() {
    if (!started) return;
    if (idleTimer) { clearTimeout(idleTimer); idleTimer = 0; }
    schedule();
  }

  // What the first frame does not need comes after it: the clips' bytes,
  // and the service worker, whose install fetches the whole site.
  function afterFirstFrame() {
    setTimeout(() => {
      audio.fetchAll();
      if ('serviceWorker' in navigator && location.protocol !== 'file:') {
        navigator.serviceWorker.register('sw.js').catch(() => {});
      }
    }, 0);
  }

  function boot() {
    stats.readyMs = performance.now();
    gallery.restore().then(() => {
      fitCanvas();
      stats.startMs = performance.now();
      const failed = Module._duelboard_start(canvas.width, canvas.height) !== 0;
      stats.startSpent = performance.now() - stats.startMs;
      if (failed) return;
      started = true;
      Module._duelboard_resize(canvas.width, canvas.height, dpr);
      wake();
    });
  }

  // ---- exports: the share sheet where the browser has one for files, else a download
  const files = {
    saved: [],
    save(name, mime, text) {
      const blob = new Blob([text], { type: mime });
      files.saved.push({ name, mime, text });
      const download = () => {
        const url = URL.createObjectURL(blob);
        const a = document.createElement('a');
        a.href = url;
        a.download = name;
        a.style.display = 'none';
        document.body.appendChild(a);
        a.click();
        a.remove();
        setTimeout(() => URL.revokeObjectURL(url), 60000);
      };
      try {
        const file = new File([blob], name, { type: mime });
        if (navigator.canShare && navigator.share && navigator.canShare({ files: [file] })) {
          // A player who closes the sheet chose not to; any other failure downloads.
          navigator.share({ files: [file], title: name }).catch((err) => {
            if (!err || err.name !== 'AbortError') download();
          });
          return true;
        }
      } catch (err) { /* no File or no share: download */ }
      download();
      return true;
    },
  };

  // ---- the name entry's text field: the phone's own keyboard types into it
  const nameInput = document.createElement('input');
  nameInput.type = 'text';
  nameInput.id = 'duelboard-name';
  nameInput.setAttribute('aria-label', 'Player name');
  nameInput.autocomplete = 'off';
  nameInput.spellcheck = false;
  nameInput.hidden = true;
  Object.assign(nameInput.style, {
    position: 'fixed', top: '8px', left: '50%', transform: 'translateX(-50%)', zIndex: '10',
    width: 'min(90vw, 30em)', fontSize: '20px', padding: '8px 12px', borderRadius: '10px',
    border: '2px solid #ffd479', background: '#141920', color: '#f2f4f8',
  });
  document.body.appendChild(nameInput);
  const textField = {
    set(open, text) {
      if (open) {
        if (nameInput.value !== text) nameInput.value = text;
        if (nameInput.hidden) {
          nameInput.hidden = false;
          nameInput.focus();
        }
      } else if (!nameInput.hidden) {
        nameInput.hidden = true;
        nameInput.blur();
      }
    },
  };
  nameInput.addEventListener('input', () => {
    if (!started) return;
    Module.ccall('duelboard_text', null, ['string'], [nameInput.value]);
    wake();
  });
  nameInput.addEventListener('keydown', (e) => {
    if (!started || (e.key !== 'Enter' && e.key !== 'Escape')) return;
    e.preventDefault();
    Module._duelboard_text_key(e.key === 'Enter' ? 0 : 2);
    wake();
  });

  const access = window.duelboardAccess;
  access.hooks.dpr = () => dpr;
  access.hooks.wake = wake;
  window.duelboardPage = { canvas: canvasCalls, audio, wake: wakeLock, haptics, storage, notice, gallery, files, textField,
                           access };

  // What the browser tests use: the driver protocol's lines, where on the
  // page an object lies, and the page's own figures.
  window.duelboardTest = {
    run(line) { return Module.ccall('duelboard_command', 'string', ['string'], [line]); },
    pageXY(ref) {
      const pos = this.run('pos ' + ref);
      if (!pos.startsWith('ok ')) throw new Error(pos);
      const [sx, sy] = pos.slice(3).split(' ').map(Number);
      const px = Module.ccall('duelboard_pixel_of', 'string', ['number', 'number'], [sx, sy]).split(' ').map(Number);
      return toPage(px[0], px[1]);
    },
    pictureSize(name) {
      const e = pictures.get(name);
      return e && e.ready ? [e.source.width, e.source.height] : null;
    },
    started: () => started,
    stats,
    notices,
    wakeHeld: () => wakeLock.sentinel !== null,
    wakeWanted: () => wakeLock.wanted,
    soundsStarted: () => audio.started.slice(),
    savedFiles: () => files.saved.slice(),
  };

  window.Module = {
    print: () => {},
    printErr: (text) => console.warn(text),
    onRuntimeInitialized: boot,
  };
})();
