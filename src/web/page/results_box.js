// A multi-line box of the page, drawn from the program's own box
// (box/text_box.h, through web/box_exports.cpp): the text, the caret,
// the selection, the keys, the undo history and the context menu's entries
// are the program's, as on the desktop. Here the box is only drawn and fed:
// a canvas with the rows on screen, a scroll bar of its own, and a text
// area that never holds the text but takes the keyboard, the input method
// and the clipboard events at the caret. Its cost does not grow with the
// text: a frame draws the rows in view, a copy hands the selection over in
// one piece when the browser asks for it.

var QuenzarResultsBox = (function () {
  'use strict';

  // box/text_box.h: EditKey and EditCommand.
  const Key = { left: 0, right: 1, up: 2, down: 3, home: 4, end: 5, pageUp: 6, pageDown: 7,
                backspace: 8, deleteForward: 9, enter: 10 };
  const Command = { undo: 0, redo: 1, cut: 2, copy: 3, paste: 4, deleteSelection: 5,
                    selectAll: 6 };
  const kKeys = { ArrowLeft: Key.left, ArrowRight: Key.right, ArrowUp: Key.up,
                  ArrowDown: Key.down, Home: Key.home, End: Key.end, PageUp: Key.pageUp,
                  PageDown: Key.pageDown, Backspace: Key.backspace, Delete: Key.deleteForward,
                  Enter: Key.enter };
  // Beside a copy's text: the serial number of the copy the box keeps, so
  // that a paste of it takes the kept text back unconverted.
  const kOwnCopy = 'application/x-quenzar-copy';
  const kScrollBarWidth = 16;
  const kArrowHeight = 16;
  const kSmallestThumb = 8;
  const kBlinkMs = 530;
  const kRepeatDelayMs = 400;
  const kRepeatMs = 50;
  const kTouchSlop = 8;
  const kHighlight = '#0a246a';
  const kHighlightedText = '#ffffff';

  function utf16At(pointer) {
    const length = HEAP32[pointer >> 2];
    return QuenzarPage.utf16(pointer + 4, length);
  }

  // The text of a copy, in the pieces the program converts it in.
  function copiedText(index) {
    const pieces = [];
    for (let piece = _quenzar_box_copy_piece(index); piece; piece = _quenzar_box_copy_piece(index)) {
      pieces.push(utf16At(piece));
    }
    return pieces.join('');
  }

  // Every copy or cut begins here; its number tells a copy still being
  // converted that a later one has taken its place.
  let latestCopy = 0;
  function beginCopy(index) {
    ++latestCopy;
    return _quenzar_box_copy(index);
  }

  // A copy of a megabyte or more goes to the clipboard after its event: its
  // text is converted a piece per task, so the page keeps answering while it
  // is converted and while the browser writes it, and the browser gets it in
  // one piece when it asks. Only where the page may write the clipboard
  // without asking (the permission granted): a refusal would come after the
  // copy had seemed to succeed. Elsewhere the copy event takes it whole.
  const kCopyLaterFromBytes = 1 << 20;
  let writesClipboardLater = false;
  if (typeof ClipboardItem === 'function' && navigator.clipboard && navigator.clipboard.write &&
      navigator.permissions) {
    navigator.permissions.query({ name: 'clipboard-write' }).then((status) => {
      const update = () => { writesClipboardLater = status.state === 'granted'; };
      update();
      status.addEventListener('change', update);
    }, () => {});
  }
  // The next piece waits behind the page's input and frames.
  function nextTask() {
    if (window.scheduler && scheduler.postTask) return scheduler.postTask(() => {}, { priority: 'background' });
    return new Promise((resolve) => {
      const channel = new MessageChannel();
      channel.port1.onmessage = resolve;
      channel.port2.postMessage(0);
    });
  }
  function writeLater(index) {
    const copy = latestCopy;
    const text = (async () => {
      const blobs = [];
      for (;;) {
        await nextTask();
        if (copy !== latestCopy) throw new DOMException('a later copy took its place', 'AbortError');
        const piece = _quenzar_box_copy_piece(index);
        if (!piece) return new Blob(blobs, { type: 'text/plain' });
        // Encoded a piece at a time: the blob of blobs is then only joined.
        blobs.push(new Blob([utf16At(piece)]));
      }
    })();
    QuenzarPage.copyWritten = navigator.clipboard.write([new ClipboardItem({ 'text/plain': text })])
      .catch(() => {});
  }

  // The box for a layout row; hooks.changed() raises its text changed,
  // hooks.busy() tells whether a handler runs.
  function create(row, hooks) {
    const index = row.index;
    const element = document.createElement('div');
    element.className = 'edit results-box';
    element.style.color = QuenzarPage.colour(row.textColour);
    element.style.background = QuenzarPage.colour(row.backColour);
    const inner = document.createElement('div');
    inner.className = 'box-inner';
    const canvas = document.createElement('canvas');
    canvas.className = 'box-text';
    canvas.setAttribute('aria-hidden', 'true');
    const input = document.createElement('textarea');
    input.className = 'box-input';
    input.spellcheck = false;
    input.autocomplete = 'off';
    input.setAttribute('autocorrect', 'off');
    input.setAttribute('autocapitalize', 'off');
    input.setAttribute('aria-label', row.label);
    const bar = document.createElement('div');
    bar.className = 'box-scrollbar';
    bar.setAttribute('aria-hidden', 'true');
    const up = document.createElement('div');
    up.className = 'box-arrow up';
    const track = document.createElement('div');
    track.className = 'box-track';
    const thumb = document.createElement('div');
    thumb.className = 'box-thumb';
    const down = document.createElement('div');
    down.className = 'box-arrow down';
    track.appendChild(thumb);
    bar.append(up, track, down);
    inner.append(canvas, input, bar);
    element.appendChild(inner);

    // The room inside the two edges (a pixel each), the layout's size.
    const innerWidth = row.width - 4;
    const innerHeight = row.height - 4;
    const textWidth = innerWidth - (row.verticalScrollBar ? kScrollBarWidth : 0);
    if (!row.verticalScrollBar) bar.hidden = true;
    let context = null;
    let font = '';
    let ascent = 10;
    let rowHeight = 14;
    let view = null;
    let drawScheduled = false;
    let caretOn = true;
    let blink = 0;
    let dragging = false;
    let dragAt = null;
    let dragRepeat = 0;
    let wheelPixels = 0;
    let touch = null;
    let menu = null;

    // ---- measuring and drawing ------------------------------------------

    function measureCharacter(unit) {
      if (!context) return 0;
      return Math.round(context.measureText(String.fromCharCode(unit)).width);
    }

    // The font is the box's as the page styles it; a row is one line of it.
    function start() {
      const style = getComputedStyle(element);
      font = style.fontWeight + ' ' + style.fontSize + ' ' + style.fontFamily;
      const ratio = window.devicePixelRatio || 1;
      canvas.style.width = textWidth + 'px';
      canvas.style.height = innerHeight + 'px';
      canvas.width = Math.round(textWidth * ratio);
      canvas.height = Math.round(innerHeight * ratio);
      context = canvas.getContext('2d');
      context.setTransform(ratio, 0, 0, ratio, 0, 0);
      context.font = font;
      context.textBaseline = 'alphabetic';
      const m = context.measureText('\u5434');  // 吴, a full-height character
      const a = Math.ceil(m.fontBoundingBoxAscent);
      const d = Math.ceil(m.fontBoundingBoxDescent);
      if (Number.isFinite(a) && Number.isFinite(d) && a + d > 0) {
        ascent = a;
        rowHeight = a + d;
      }
      input.style.height = rowHeight + 'px';
      input.style.font = font;
      _quenzar_box_font_changed(index);
      _quenzar_box_resize(index, textWidth, innerHeight, rowHeight);
      drawNow();
    }

    // The canvas follows the screen's density (a zoom changes it).
    let drawnRatio = window.devicePixelRatio || 1;
    window.addEventListener('resize', () => {
      const ratio = window.devicePixelRatio || 1;
      if (!context || ratio === drawnRatio) return;
      drawnRatio = ratio;
      start();
    });

    function changed() {
      if (drawScheduled) return;
      drawScheduled = true;
      requestAnimationFrame(drawNow);
    }

    function readView() {
      const pointer = _quenzar_box_view(index);
      if (!pointer) return null;
      let at = pointer >> 2;
      const h = HEAP32;
      const v = { marginLeft: h[at], marginTop: h[at + 1], caretShown: !!h[at + 2],
                  caretX: h[at + 3], caretY: h[at + 4], value: h[at + 5], maximum: h[at + 6],
                  page: h[at + 7], rows: [] };
      const count = h[at + 8];
      at += 9;
      for (let r = 0; r < count; ++r) {
        const n = h[at + 3];
        const shown = { y: h[at], selectedFrom: h[at + 1], selectedTo: h[at + 2],
                        units: h.slice(at + 4, at + 4 + n), xs: h.slice(at + 4 + n, at + 5 + 2 * n) };
        at += 5 + 2 * n;
        v.rows.push(shown);
      }
      return v;
    }

    function drawNow() {
      drawScheduled = false;
      if (!context) return;
      view = readView();
      paint();
      placeScrollBar();
      placeInput();
    }

    function paint() {
      if (!view) return;
      const c = context;
      c.fillStyle = element.style.background;
      c.fillRect(0, 0, textWidth, innerHeight);
      c.save();
      c.beginPath();
      c.rect(view.marginLeft, 0, textWidth - view.marginLeft, innerHeight);
      c.clip();
      const text = element.style.color;
      for (const shown of view.rows) {
        const top = view.marginTop + shown.y;
        const selected = shown.selectedTo > shown.selectedFrom;
        if (selected) {
          c.fillStyle = kHighlight;
          c.fillRect(view.marginLeft + shown.selectedFrom, top, shown.selectedTo - shown.selectedFrom,
                     rowHeight);
        }
        for (let i = 0; i < shown.units.length; ++i) {
          const unit = shown.units[i];
          if (unit < 0x20) continue;  // a tab is only room
          const x = shown.xs[i];
          c.fillStyle = selected && x >= shown.selectedFrom && x < shown.selectedTo ? kHighlightedText : text;
          c.fillText(String.fromCharCode(unit), view.marginLeft + x, top + ascent);
        }
      }
      c.restore();
      if (document.activeElement === input && caretOn && view.caretShown && !input.classList.contains('composing')) {
        c.fillStyle = text;
        c.fillRect(view.marginLeft + view.caretX, view.marginTop + view.caretY, 1, rowHeight);
      }
    }

    // The input method's window opens at the caret.
    function placeInput() {
      if (!view) return;
      const x = view.caretShown ? view.marginLeft + view.caretX : view.marginLeft;
      const y = view.caretShown ? view.marginTop + view.caretY : view.marginTop;
      input.style.left = Math.min(x, textWidth - 1) + 'px';
      input.style.top = Math.min(y, Math.max(0, innerHeight - rowHeight)) + 'px';
    }

    function restartBlink() {
      caretOn = true;
      clearInterval(blink);
      blink = 0;
      if (document.activeElement !== input) return;
      blink = setInterval(() => {
        caretOn = !caretOn;
        paint();
      }, kBlinkMs);
    }

    // After anything the user did: drawn at once, the caret shown, and a
    // change of the text raised.
    function edited(textChanged) {
      restartBlink();
      drawNow();
      if (textChanged) hooks.changed();
    }

    // ---- the scroll bar ---------------------------------------------------

    function trackLength() { return innerHeight - 2 * kArrowHeight; }

    function thumbLength() {
      if (!view || view.maximum <= 0) return trackLength();
      const length = Math.round(trackLength() * view.page / (view.maximum + view.page));
      return Math.min(trackLength(), Math.max(kSmallestThumb, length));
    }

    function placeScrollBar() {
      if (!view) return;
      const length = thumbLength();
      thumb.hidden = view.maximum <= 0;
      const room = trackLength() - length;
      const top = view.maximum > 0 ? Math.round(room * view.value / view.maximum) : 0;
      thumb.style.height = length + 'px';
      thumb.style.top = top + 'px';
    }

    function scrollRows(rows) {
      _quenzar_box_scroll_rows(index, rows);
      drawNow();
    }

    // Held down, an arrow or the trough goes on scrolling.
    function repeatWhileHeld(target, step) {
      target.addEventListener('pointerdown', (event) => {
        if (event.button !== 0 || hooks.busy()) return;
        event.preventDefault();
        target.setPointerCapture(event.pointerId);
        step(event);
        let timer = setTimeout(function again() {
          step(event);
          timer = setTimeout(again, kRepeatMs);
        }, kRepeatDelayMs);
        const stop = () => {
          clearTimeout(timer);
          target.removeEventListener('pointerup', stop);
          target.removeEventListener('pointercancel', stop);
        };
        target.addEventListener('pointerup', stop);
        target.addEventListener('pointercancel', stop);
      });
    }
    repeatWhileHeld(up, () => scrollRows(-1));
    repeatWhileHeld(down, () => scrollRows(1));
    repeatWhileHeld(track, (event) => {
      if (event.target !== track || !view) return;
      const y = localPoint(event, track).y;
      const top = parseFloat(thumb.style.top) || 0;
      if (y < top) scrollRows(-view.page);
      else if (y >= top + thumbLength()) scrollRows(view.page);
    });
    thumb.addEventListener('pointerdown', (event) => {
      if (event.button !== 0 || hooks.busy() || !view) return;
      event.preventDefault();
      event.stopPropagation();
      thumb.setPointerCapture(event.pointerId);
      const grab = localPoint(event, track).y - (parseFloat(thumb.style.top) || 0);
      const move = (e) => {
        const room = trackLength() - thumbLength();
        if (room <= 0 || !view) return;
        const fraction = Math.min(1, Math.max(0, (localPoint(e, track).y - grab) / room));
        _quenzar_box_scroll_to_line(index, Math.round(fraction * view.maximum));
        drawNow();
      };
      const stop = () => {
        thumb.removeEventListener('pointermove', move);
        thumb.removeEventListener('pointerup', stop);
        thumb.removeEventListener('pointercancel', stop);
      };
      thumb.addEventListener('pointermove', move);
      thumb.addEventListener('pointerup', stop);
      thumb.addEventListener('pointercancel', stop);
    });

    // ---- the mouse, the wheel and touch -------------------------------------

    // A point of an event in an element's own CSS pixels, whatever scale the
    // page draws the window at.
    function localPoint(event, target) {
      const rect = target.getBoundingClientRect();
      const scale = target.offsetWidth > 0 ? rect.width / target.offsetWidth : 1;
      return { x: (event.clientX - rect.left) / scale, y: (event.clientY - rect.top) / scale };
    }

    function textPoint(event) {
      const p = localPoint(event, canvas);
      const margins = view || { marginLeft: 0, marginTop: 0 };
      return { x: Math.floor(p.x - margins.marginLeft), y: Math.floor(p.y - margins.marginTop) };
    }

    function takeFocus() {
      if (document.activeElement !== input) input.focus({ preventScroll: true });
    }

    canvas.addEventListener('mousedown', (event) => {
      if (hooks.busy()) return;
      event.preventDefault();
      takeFocus();
      if (event.button !== 0) return;
      const p = textPoint(event);
      if (event.detail === 2) {
        _quenzar_box_mouse(index, 3, p.x, p.y);
      } else {
        _quenzar_box_mouse(index, event.shiftKey ? 1 : 0, p.x, p.y);
        dragging = true;
      }
      edited(false);
    });
    window.addEventListener('mousemove', (event) => {
      if (!dragging) return;
      if (!(event.buttons & 1)) {
        stopDragging();
        return;
      }
      dragAt = textPoint(event);
      _quenzar_box_mouse(index, 2, dragAt.x, dragAt.y);
      edited(false);
      // Held past the top or bottom, the view goes on scrolling.
      const outside = dragAt.y < 0 || dragAt.y >= innerHeight - (view ? view.marginTop : 0);
      if (outside && !dragRepeat) {
        dragRepeat = setInterval(() => {
          _quenzar_box_mouse(index, 2, dragAt.x, dragAt.y);
          edited(false);
        }, kRepeatMs);
      } else if (!outside && dragRepeat) {
        clearInterval(dragRepeat);
        dragRepeat = 0;
      }
    });
    function stopDragging() {
      dragging = false;
      clearInterval(dragRepeat);
      dragRepeat = 0;
    }
    window.addEventListener('mouseup', stopDragging);

    element.addEventListener('wheel', (event) => {
      event.preventDefault();
      if (hooks.busy()) return;
      let rows = 0;
      if (event.deltaMode === 1) {
        rows = Math.trunc(event.deltaY);
      } else if (event.deltaMode === 2) {
        rows = Math.trunc(event.deltaY) * (view ? view.page : 1);
      } else {
        wheelPixels += event.deltaY;
        rows = Math.trunc(wheelPixels / rowHeight);
        wheelPixels -= rows * rowHeight;
      }
      if (rows !== 0) scrollRows(rows);
    }, { passive: false });

    // A finger scrolls the rows it moves over; a tap puts the caret there.
    canvas.addEventListener('pointerdown', (event) => {
      if (event.pointerType !== 'touch' || hooks.busy()) return;
      canvas.setPointerCapture(event.pointerId);
      touch = { id: event.pointerId, startY: event.clientY, lastY: event.clientY, pixels: 0,
                moved: false };
    });
    canvas.addEventListener('pointermove', (event) => {
      if (!touch || event.pointerId !== touch.id) return;
      const dy = event.clientY - touch.lastY;
      touch.lastY = event.clientY;
      if (Math.abs(event.clientY - touch.startY) > kTouchSlop) touch.moved = true;
      touch.pixels -= dy;
      const rows = Math.trunc(touch.pixels / rowHeight);
      touch.pixels -= rows * rowHeight;
      if (rows !== 0) scrollRows(rows);
    });
    canvas.addEventListener('pointerup', (event) => {
      if (!touch || event.pointerId !== touch.id) return;
      const tapped = !touch.moved;
      touch = null;
      if (!tapped) return;
      takeFocus();
      const p = textPoint(event);
      _quenzar_box_mouse(index, 0, p.x, p.y);
      edited(false);
    });
    canvas.addEventListener('pointercancel', () => { touch = null; });

    // ---- keys and typing -----------------------------------------------------

    function run(command) {
      edited(!!_quenzar_box_command(index, command));
    }

    function typeText(text) {
      if (!text) return;
      const pointer = QuenzarPage.allocUtf16(text);
      if (!pointer) return;
      edited(!!_quenzar_box_type(index, pointer));
    }

    input.addEventListener('keydown', (event) => {
      if (event.defaultPrevented || hooks.busy() || event.isComposing) return;
      const ctrl = event.ctrlKey || event.metaKey;
      if (event.altKey) return;
      const key = kKeys[event.key];
      if (key !== undefined) {
        // Shift+Delete cuts, as Ctrl+X does: the browser's cut event.
        if (key === Key.deleteForward && event.shiftKey && !ctrl) return;
        event.preventDefault();
        edited(!!_quenzar_box_key(index, key, event.shiftKey ? 1 : 0, ctrl ? 1 : 0));
        return;
      }
      if (!ctrl) return;
      // Copy, cut and paste (Ctrl+C, X, V and Ctrl+Insert, Shift+Insert) are
      // left to the browser, which raises its clipboard events for them.
      switch (event.key.toLowerCase()) {
        case 'z':
          event.preventDefault();
          run(event.shiftKey ? Command.redo : Command.undo);
          return;
        case 'y':
          event.preventDefault();
          run(Command.redo);
          return;
        case 'a':
          event.preventDefault();
          run(Command.selectAll);
          return;
        default:
          return;
      }
    });

    // What the keyboard or an on-screen keyboard types comes here; the text
    // area itself never keeps it.
    input.addEventListener('beforeinput', (event) => {
      if (hooks.busy()) {
        event.preventDefault();
        return;
      }
      switch (event.inputType) {
        case 'insertCompositionText':
          return;  // the input method composes in the text area (below)
        case 'insertText':
        case 'insertReplacementText':
          event.preventDefault();
          typeText(event.data || (event.dataTransfer ? event.dataTransfer.getData('text/plain') : ''));
          return;
        case 'insertLineBreak':
        case 'insertParagraph':
          event.preventDefault();
          edited(!!_quenzar_box_key(index, Key.enter, 0, 0));
          return;
        case 'deleteContentBackward':
          event.preventDefault();
          edited(!!_quenzar_box_key(index, Key.backspace, 0, 0));
          return;
        case 'deleteContentForward':
          event.preventDefault();
          edited(!!_quenzar_box_key(index, Key.deleteForward, 0, 0));
          return;
        case 'historyUndo':
          event.preventDefault();
          run(Command.undo);
          return;
        case 'historyRedo':
          event.preventDefault();
          run(Command.redo);
          return;
        default:
          event.preventDefault();  // pastes, cuts and drops go through their own events
      }
    });
    // The input method's text shows in the text area at the caret while it
    // is composed, and goes into the box when it is committed.
    input.addEventListener('compositionstart', () => {
      input.classList.add('composing');
      paint();
    });
    input.addEventListener('compositionend', (event) => {
      input.classList.remove('composing');
      input.value = '';
      typeText(event.data || '');
    });
    input.addEventListener('input', () => {
      if (!input.classList.contains('composing')) input.value = '';
    });

    // The copy and cut commands are offered even though the text area is
    // empty: the box has the selection.
    for (const type of ['beforecopy', 'beforecut', 'beforepaste']) {
      input.addEventListener(type, (event) => event.preventDefault());
    }
    function handOver(event) {
      const serial = beginCopy(index);
      if (!serial) return false;
      if (writesClipboardLater && _quenzar_box_copy_bytes(index) >= kCopyLaterFromBytes) {
        writeLater(index);
        return true;
      }
      event.clipboardData.setData('text/plain', copiedText(index));
      event.clipboardData.setData(kOwnCopy, String(serial));
      return true;
    }
    input.addEventListener('copy', (event) => {
      event.preventDefault();
      if (hooks.busy()) return;
      handOver(event);
    });
    input.addEventListener('cut', (event) => {
      event.preventDefault();
      if (hooks.busy()) return;
      if (handOver(event)) run(Command.deleteSelection);
    });
    input.addEventListener('paste', (event) => {
      event.preventDefault();
      if (hooks.busy()) return;
      const serial = Number(event.clipboardData.getData(kOwnCopy)) >>> 0;
      pasteText(serial, event.clipboardData.getData('text/plain'));
    });
    input.addEventListener('drop', (event) => event.preventDefault());

    function pasteText(serial, text) {
      let pointer = 0;
      if (text) {
        pointer = QuenzarPage.allocUtf16(text);
        if (!pointer) return;
      }
      edited(!!_quenzar_box_paste(index, serial, pointer));
    }

    input.addEventListener('focus', () => {
      _quenzar_box_focus(index, 1);
      edited(false);
    });
    input.addEventListener('blur', () => {
      // The context menu borrows the keyboard: the selection stays shown.
      if (menu) return;
      _quenzar_box_focus(index, 0);
      clearInterval(blink);
      blink = 0;
      drawNow();
    });

    // ---- the context menu ---------------------------------------------------

    function closeMenu(refocus) {
      if (!menu) return;
      const open = menu;
      menu = null;
      open.element.remove();
      window.removeEventListener('mousedown', open.outside, true);
      if (refocus) takeFocus();
      else if (document.activeElement !== input) {
        _quenzar_box_focus(index, 0);
        drawNow();
      }
    }

    function runFromMenu(command) {
      closeMenu(true);
      switch (command) {
        case Command.copy:
        case Command.cut:
          // The browser raises its clipboard event on the text area.
          if (!document.execCommand(command === Command.copy ? 'copy' : 'cut')) {
            const serial = beginCopy(index);
            if (!serial || !navigator.clipboard) return;
            navigator.clipboard.writeText(copiedText(index)).catch(() => {});
            if (command === Command.cut) run(Command.deleteSelection);
          }
          return;
        case Command.paste:
          // A page may not raise a paste itself: it asks for the text.
          if (navigator.clipboard && navigator.clipboard.readText) {
            navigator.clipboard.readText().then((text) => pasteText(0, text), () => {});
          }
          return;
        default:
          run(command);
      }
    }

    function readMenu() {
      const pointer = _quenzar_box_menu(index);
      if (!pointer) return [];
      return utf16At(pointer).split('\n').filter((line) => line).map((line) => ({
        command: line.charCodeAt(0) - 48, enabled: line[1] === '1', separatorBefore: line[2] === '1',
        label: line.slice(3) }));
    }

    // A label's "&" marks its access key, which is underlined.
    function menuLabel(item, label) {
      const amp = label.indexOf('&');
      if (amp < 0 || amp + 1 >= label.length) {
        item.textContent = label;
        return '';
      }
      const key = document.createElement('u');
      key.textContent = label[amp + 1];
      item.append(label.slice(0, amp), key, label.slice(amp + 2));
      return label[amp + 1].toLowerCase();
    }

    function openMenu(x, y) {
      closeMenu(false);
      const list = document.createElement('div');
      list.className = 'box-menu';
      list.setAttribute('role', 'menu');
      const items = [];
      const accessKeys = {};
      for (const entry of readMenu()) {
        if (entry.separatorBefore && items.length) {
          const line = document.createElement('div');
          line.className = 'box-menu-separator';
          line.setAttribute('role', 'separator');
          list.appendChild(line);
        }
        const item = document.createElement('button');
        item.type = 'button';
        item.className = 'box-menu-item';
        item.setAttribute('role', 'menuitem');
        item.disabled = !entry.enabled;
        const access = menuLabel(item, entry.label);
        item.addEventListener('mousedown', (event) => event.preventDefault());
        item.addEventListener('click', () => runFromMenu(entry.command));
        list.appendChild(item);
        if (entry.enabled) {
          items.push(item);
          if (access) accessKeys[access] = entry.command;
        }
      }
      list.addEventListener('keydown', (event) => {
        event.stopPropagation();
        const at = items.indexOf(document.activeElement);
        if (event.key === 'Escape' || event.key === 'Tab') {
          event.preventDefault();
          closeMenu(true);
        } else if (event.key === 'ArrowDown' || event.key === 'ArrowUp') {
          event.preventDefault();
          if (!items.length) return;
          const step = event.key === 'ArrowDown' ? 1 : -1;
          items[(at + step + items.length) % items.length].focus();
        } else if (accessKeys[event.key.toLowerCase()] !== undefined) {
          event.preventDefault();
          runFromMenu(accessKeys[event.key.toLowerCase()]);
        }
      });
      document.body.appendChild(list);
      // Inside the page, as a menu stays on its screen.
      const width = list.offsetWidth;
      const height = list.offsetHeight;
      list.style.left = Math.max(0, Math.min(x, window.innerWidth - width)) + 'px';
      list.style.top = Math.max(0, Math.min(y, window.innerHeight - height)) + 'px';
      const outside = (event) => {
        if (!list.contains(event.target)) closeMenu(false);
      };
      window.addEventListener('mousedown', outside, true);
      menu = { element: list, outside: outside };
      list.tabIndex = -1;
      (items.length ? items[0] : list).focus();
    }

    element.addEventListener('contextmenu', (event) => {
      event.preventDefault();
      if (hooks.busy()) return;
      takeFocus();
      // From the keyboard (on the text area) the menu opens at the caret.
      if (event.target === input) {
        const rect = input.getBoundingClientRect();
        openMenu(rect.left, rect.bottom);
      } else {
        openMenu(event.clientX, event.clientY);
      }
    });

    return {
      element: element, focus: input, start: start, changed: changed,
      measureCharacter: measureCharacter,
      text: function () {
        const pointer = _quenzar_box_text(index);
        return pointer ? utf16At(pointer) : '';
      }
    };
  }

  return { create: create };
})();
