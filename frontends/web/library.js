// The page's side of the web front end (frontends/web/main.cpp), linked into matchfix.js with
// --js-library: the Canvas 2D player of the frame lists that WebCanvas records (on the page's
// canvas and on the offscreen ones a partial redraw copies from, web::Surface), text measuring,
// the pointer listener, the cursor, and after the first frame the test hook window.matchfix and
// the service worker that keeps the game for offline play.
//
// The opcodes and operands below are those of web::Op in web_canvas.h.

mergeInto(LibraryManager.library, {
  $Page: {
    canvas: null,
    ctx: null,
    frames: 0,
    font: '',
    colours: {},  // by packed colour
    fonts: {},    // by size * 2 + bold

    context: function () {
      if (!Page.ctx) {
        Page.canvas = document.getElementById('stage');
        Page.ctx = Page.canvas.getContext('2d', { alpha: false });
        Page.surfaces = [Page.ctx, null, null];
      }
      return Page.ctx;
    },

    // The context of surface n (web::Surface): the page's canvas, an offscreen canvas, or one of
    // the drag's layers on the page, made width x height if it is not.
    surface: function (n, width, height) {
      Page.context();
      if (n === 0) return Page.ctx;
      var c = Page.surfaces[n];
      if (!c) {
        var layer = Page.layers[n];
        c = (layer ? Page.makeLayer(layer.id) : document.createElement('canvas')).getContext('2d', { alpha: n === 3 });
        Page.surfaces[n] = c;
      }
      if (c.canvas.width !== width || c.canvas.height !== height) {
        c.canvas.width = width;
        c.canvas.height = height;
      }
      return c;
    },

    // The drag's layers, small canvases above the page's that take no pointer events and that the
    // compositor places (mf_place_layer), by surface: the patch over the place that the dragged
    // piece left (opaque), and the dragged piece (transparent), above it. Made with the page's
    // first frame, so that the first drag finds them ready; hidden while no piece is lifted.
    layers: { 4: { id: 'patch', x: 0, y: 0, w: 0, h: 0 }, 3: { id: 'lifted', x: 0, y: 0, w: 0, h: 0 } },
    // Laid over the canvas by the browser, a layer's pixels round apart from the same shapes
    // drawn onto the canvas itself: under a layer, a channel of the test hook's comparison may
    // differ by this much. Most differ by 1 or 2; on the smoothed edge of the dragged piece's
    // head, where translucent shapes lie on one another over the layer's transparency and are
    // rounded there and again as the layer is laid over, by up to about 40. A piece drawn a pixel
    // off, or a shape missing, differs by far more, over many pixels; once the piece is let go the
    // canvas alone shows it, and must equal a full redraw exactly.
    layerRounding: 48,
    makeLayer: function (id) {
      var canvas = document.createElement('canvas');
      canvas.id = id;
      canvas.className = 'layer';
      canvas.setAttribute('aria-hidden', 'true');
      canvas.width = canvas.height = 1;
      canvas.style.visibility = 'hidden';
      document.body.appendChild(canvas);
      return canvas;
    },

    // A context as every list starts drawing on it.
    reset: function (c) {
      c.setTransform(1, 0, 0, 1, 0, 0);
      c.globalAlpha = 1;
      c.globalCompositeOperation = 'source-over';
      c.lineCap = 'round';
      c.lineJoin = 'round';
      c.beginPath();
      Page.font = '';
    },

    // A colour of the list (0xRRGGBBAA) as Canvas 2D takes it.
    colour: function (v) {
      var s = Page.colours[v];
      if (s === undefined) {
        s = 'rgba(' + (v >>> 24) + ',' + ((v >>> 16) & 255) + ',' + ((v >>> 8) & 255) + ',' + (v & 255) / 255 + ')';
        Page.colours[v] = s;
      }
      return s;
    },

    // The game's font at `size` pixels; set on the context only when it changes (Page.font is
    // forgotten whenever the context may have lost it: a new frame, a restore, a new size).
    setFont: function (c, size, bold) {
      var key = size * 2 + bold;
      var f = Page.fonts[key];
      if (f === undefined) {
        f = (bold ? 'bold ' : '') + size + 'px "Matchfix Sans", sans-serif';
        Page.fonts[key] = f;
      }
      if (Page.font !== f) {
        c.font = f;
        Page.font = f;
      }
    },

    // After the first drawn frame: the read-only test hook, then the service worker, which
    // must not compete with the first frame for the network.
    firstFrame: function () {
      var hook = Object.freeze({
        state: function () {
          return UTF8ToString(_mf_state());
        },
        pos: function (name) {
          name = String(name);
          var capacity = _mf_name_capacity();
          if (name.indexOf('\0') >= 0 || lengthBytesUTF8(name) >= capacity) return '';
          stringToUTF8(name, _mf_name_buffer(), capacity);
          return UTF8ToString(_mf_pos());
        },
        stageToClient: function (x, y) {
          var p = _mf_stage_to_client(+x, +y) >> 3;
          return { x: HEAPF64[p], y: HEAPF64[p + 1] };
        },
        frames: function () {
          return Page.frames;
        },
        // How many pixels of the canvas differ from a full redraw of the game as it stands now,
        // drawn from nothing on an offscreen canvas (0: the canvas shows just what it should).
        // What the page shows is its canvas with the dragged piece's layer laid over it, as the
        // compositor lays it.
        differsFromFullRedraw: function () {
          _mf_full_redraw();
          var page = Page.ctx, reference = Page.surfaces[2];
          var w = page.canvas.width, h = page.canvas.height;
          if (!reference || reference.canvas.width !== w || reference.canvas.height !== h) return w * h;
          var shown = document.createElement('canvas').getContext('2d', { alpha: false });
          shown.canvas.width = w;
          shown.canvas.height = h;
          shown.drawImage(page.canvas, 0, 0);
          var under = [];
          [4, 3].forEach(function (n) {
            var at = Page.layers[n];
            if (!Page.surfaces[n] || at.w <= 0) return;
            shown.drawImage(Page.surfaces[n].canvas, at.x, at.y);
            under.push(at);
          });
          var a = shown.getImageData(0, 0, w, h).data, b = reference.getImageData(0, 0, w, h).data;
          var inLayer = function (x, y) {
            for (var n = 0; n < under.length; ++n) {
              var at = under[n];
              if (x >= at.x && x < at.x + at.w && y >= at.y && y < at.y + at.h) return true;
            }
            return false;
          };
          var differ = 0;
          for (var k = 0, x = 0, y = 0; k < a.length; k += 4) {
            var tolerance = under.length && inLayer(x, y) ? Page.layerRounding : 0;
            if (Math.abs(a[k] - b[k]) > tolerance || Math.abs(a[k + 1] - b[k + 1]) > tolerance ||
                Math.abs(a[k + 2] - b[k + 2]) > tolerance) ++differ;
            if (++x === w) {
              x = 0;
              ++y;
            }
          }
          return differ;
        },
        firstFrame: performance.now(),
      });
      Object.defineProperty(window, 'matchfix', { value: hook, enumerable: true });
      Page.surface(4, 1, 1);
      Page.surface(3, 1, 1);

      if (!('serviceWorker' in navigator)) return;
      // A new build's worker takes over at once; the page then reloads to show that build. Each
      // visit asks for one (browsers look for it on their own only now and then).
      var controlled = !!navigator.serviceWorker.controller;
      navigator.serviceWorker.addEventListener('controllerchange', function () {
        if (controlled) location.reload();
        controlled = true;
      });
      navigator.serviceWorker.register('sw.js').then(function (registration) {
        if (controlled) return registration.update();
      }).catch(function () {});
    },
  },

  // Plays a list (see web_canvas.h), starting on the page's canvas, and counts a frame drawn.
  mf_draw__deps: ['mf_play'],
  mf_draw: function (ops, count, text) {
    _mf_play(ops, count, text);
    if (++Page.frames === 1) Page.firstFrame();
  },

  // Plays a list, starting on the page's canvas.
  mf_play__deps: ['$Page'],
  mf_play: function (ops, count, text) {
    var c = Page.context();
    var f = HEAPF64;
    var i = ops >> 3;
    var end = i + count;
    var g;
    // A list that starts on another canvas (a drag's move draws only the dragged piece's layer)
    // leaves the page's context as it is.
    if (count === 0) return;
    if (f[i] !== 20) Page.reset(c);
    while (i < end) {
      switch (f[i++]) {
        case 1: c.save(); break;
        case 2: c.restore(); Page.font = ''; break;
        case 3: c.translate(f[i], f[i + 1]); i += 2; break;
        case 4: c.scale(f[i], f[i + 1]); i += 2; break;
        case 5: c.rotate(f[i++]); break;
        case 6: c.globalAlpha *= f[i++]; break;
        case 7:
          c.fillStyle = Page.colour(f[i + 4]);
          c.fillRect(f[i], f[i + 1], f[i + 2], f[i + 3]);
          i += 5;
          break;
        case 8: {
          var x0 = f[i], y0 = f[i + 1], x1 = f[i + 2], y1 = f[i + 3], r = f[i + 4];
          i += 5;
          c.beginPath();
          if (r <= 0) {
            c.rect(x0, y0, x1 - x0, y1 - y0);
          } else {
            c.arc(x1 - r, y0 + r, r, -Math.PI / 2, 0);
            c.arc(x1 - r, y1 - r, r, 0, Math.PI / 2);
            c.arc(x0 + r, y1 - r, r, Math.PI / 2, Math.PI);
            c.arc(x0 + r, y0 + r, r, Math.PI, Math.PI * 1.5);
            c.closePath();
          }
          break;
        }
        case 9:
          c.beginPath();
          c.ellipse(f[i], f[i + 1], f[i + 2], f[i + 3], 0, 0, Math.PI * 2);
          i += 4;
          break;
        case 10: c.beginPath(); break;
        case 11: c.moveTo(f[i], f[i + 1]); i += 2; break;
        case 12: c.lineTo(f[i], f[i + 1]); i += 2; break;
        case 13: c.bezierCurveTo(f[i], f[i + 1], f[i + 2], f[i + 3], f[i + 4], f[i + 5]); i += 6; break;
        case 14: c.closePath(); break;
        case 15:
          c.fillStyle = Page.colour(f[i++]);
          c.fill();
          c.beginPath();
          break;
        case 16:
          c.lineWidth = f[i];
          c.strokeStyle = Page.colour(f[i + 1]);
          i += 2;
          c.stroke();
          c.beginPath();
          break;
        case 17:
          g = c.createLinearGradient(f[i], f[i + 1], f[i + 3], f[i + 4]);
          g.addColorStop(0, Page.colour(f[i + 2]));
          g.addColorStop(1, Page.colour(f[i + 5]));
          i += 6;
          c.fillStyle = g;
          c.fill();
          c.beginPath();
          break;
        case 18:
          Page.setFont(c, f[i + 4], f[i + 5]);
          c.textAlign = f[i + 6] === 1 ? 'center' : f[i + 6] === 2 ? 'right' : 'left';
          c.fillStyle = Page.colour(f[i + 7]);
          c.fillText(UTF8ToString(text + f[i + 2], f[i + 3]), f[i], f[i + 1]);
          i += 8;
          break;
        case 19:
          c.beginPath();
          c.rect(f[i], f[i + 1], f[i + 2], f[i + 3]);
          c.clip();
          c.beginPath();
          i += 4;
          break;
        case 20:
          c = Page.surface(f[i], f[i + 1], f[i + 2]);
          Page.reset(c);
          i += 3;
          break;
        case 22:
          c.save();
          c.setTransform(1, 0, 0, 1, 0, 0);
          c.clearRect(0, 0, c.canvas.width, c.canvas.height);
          c.restore();
          Page.font = '';
          break;
        case 23: c.globalCompositeOperation = f[i++] === 1 ? 'source-atop' : 'source-over'; break;
        case 21: {
          var from = Page.surfaces[f[i]];
          if (from) {
            c.save();
            c.globalAlpha = 1;
            c.drawImage(from.canvas, f[i + 1], f[i + 2], f[i + 3], f[i + 4], f[i + 1], f[i + 2], f[i + 3], f[i + 4]);
            c.restore();
            Page.font = '';
          }
          i += 5;
          break;
        }
        default:
          return;  // a list this file cannot read: stop rather than draw nonsense
      }
    }
  },

  // A new size for the canvas's backing store, which clears it and resets the context's state.
  mf_set_size__deps: ['$Page'],
  mf_set_size: function (width, height) {
    Page.context();
    Page.canvas.width = width;
    Page.canvas.height = height;
    Page.font = '';
  },

  // Shows the drag's layer on surface n with its top left corner on device pixel (x, y) of the
  // page's canvas, w x h device pixels (as drawn), or hides it (w 0). Only the compositor's
  // transform changes while the size stays; `cssPerPixel` turns device pixels into CSS pixels.
  mf_place_layer__deps: ['$Page'],
  mf_place_layer: function (n, x, y, w, h, cssPerPixelX, cssPerPixelY) {
    var layer = Page.surfaces[n], at = Page.layers[n];
    if (!layer || !at) return;
    var style = layer.canvas.style;
    style.visibility = w > 0 ? 'visible' : 'hidden';
    if (w > 0 && (w !== at.w || h !== at.h)) {
      style.width = w * cssPerPixelX + 'px';
      style.height = h * cssPerPixelY + 'px';
    }
    if (w > 0) style.transform = 'translate(' + x * cssPerPixelX + 'px,' + y * cssPerPixelY + 'px)';
    at.x = x;
    at.y = y;
    at.w = w;
    at.h = h;
  },

  // What a screen reader says next: the page's polite live region takes the text.
  mf_say: function (text) {
    var region = document.getElementById('said');
    if (region) region.textContent = UTF8ToString(text);
  },

  mf_text_width__deps: ['$Page'],
  mf_text_width: function (text, length, size, bold) {
    var c = Page.context();
    Page.setFont(c, size, bold);
    return c.measureText(UTF8ToString(text, length)).width;
  },

  // The processor family that the browser reports, as the device shell compares it: "ARM" for
  // an ARM device (every phone and tablet browser counts as one), else what the platform names.
  mf_architecture: function (buffer, capacity) {
    var platform = (navigator.userAgentData && navigator.userAgentData.platform) || navigator.platform || '';
    var agent = navigator.userAgent || '';
    var arch = 'unknown';
    if (/\b(arm|aarch64)/i.test(platform) || /\b(Android|iPhone|iPad|iPod|aarch64|armv\d\w*|arm64)\b/i.test(agent)) {
      arch = 'ARM';
    } else if (/x86_64|x64|amd64|Win64|WOW64|Intel|i[3-6]86/i.test(platform + ' ' + agent)) {
      arch = 'x86';
    }
    stringToUTF8(arch, buffer, capacity);
  },

  // Whether the page runs in a phone's or a tablet's browser, where a page that goes hidden is the
  // application sent to the background; in a desktop browser (on an ARM computer too) it is a tab
  // or a window left for another, and ends nothing. Told by the browser's own word where it gives
  // one (the user-agent data's `mobile`), else by a mobile browser's user agent (browsers without
  // that data), else by the pointer: a touch screen as the main pointer, with nothing that can
  // hover (a tablet that reports itself as a desktop; one with a mouse or a trackpad plays as one).
  mf_handheld: function () {
    var data = navigator.userAgentData;
    if (data && data.mobile) return 1;
    if (/\b(Mobi|Tablet|Android|iPhone|iPad|iPod)/.test(navigator.userAgent || '')) return 1;
    var media = function (query) { return window.matchMedia && window.matchMedia(query).matches; };
    return media('(pointer: coarse)') && media('(hover: none)') ? 1 : 0;
  },

  mf_set_cursor__deps: ['$Page'],
  mf_set_cursor: function (hand) {
    Page.context();
    Page.canvas.classList.toggle('hand', hand !== 0);
  },

  // Pointer Events: mouse, pen and touch are one path. One pointer at a time holds the game's
  // pointer, from its press to its release; while it does, every other pointer is ignored. The
  // canvas captures the holder, so a drag goes on outside the canvas and its release arrives.
  // Between presses, the moves of a hovering mouse or pen still reach the game (the cursor).
  mf_listen__deps: ['$Page'],
  mf_listen: function () {
    Page.context();
    var canvas = Page.canvas;
    var holder = null;
    var send = function (kind, e) {
      _mf_pointer(kind, e.clientX, e.clientY);
    };
    canvas.addEventListener('pointerdown', function (e) {
      e.preventDefault();
      if (holder !== null || e.button !== 0) return;
      holder = e.pointerId;
      try {
        canvas.setPointerCapture(e.pointerId);
      } catch (ignored) {
        // the pointer is already gone; its pointerup or pointercancel follows
      }
      send(0, e);
    });
    canvas.addEventListener('pointermove', function (e) {
      if (holder === null ? !e.isPrimary : e.pointerId !== holder) return;
      send(1, e);
    });
    canvas.addEventListener('pointerup', function (e) {
      if (e.pointerId !== holder) return;
      holder = null;
      send(2, e);
    });
    canvas.addEventListener('pointercancel', function (e) {
      if (e.pointerId !== holder) return;
      holder = null;
      send(3, e);
    });
    // No long-press menu, no selection, no pinch on the game.
    var refuse = function (e) {
      e.preventDefault();
    };
    canvas.addEventListener('contextmenu', refuse);
    document.addEventListener('selectstart', refuse);
    document.addEventListener('gesturestart', refuse);
    document.addEventListener('dblclick', refuse);
  },
});
