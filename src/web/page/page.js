// The page's side of the window. The program (WebAssembly) draws its window
// through QuenzarPage: the frame, every control from the layout, the
// keyboard orders; it reads and writes the controls' texts and opens boxes
// and the save dialog through it. The page in turn raises the events of the
// controls (clicked, text changed) into the program, one handler at a time.
//
// The handlers are ordinary procedures that wait for a box or a dialog to
// close; Asyncify lets them, by giving the page back to the browser while
// they wait. While a handler runs, the page takes no input of its own.

var QuenzarPage = (function () {
  'use strict';

  // window/window_layout.h: ControlKind and ControlEvent.
  const Kind = { editBox: 1, groupBox: 2, label: 3, button: 4, radioButton: 5, fileDialog: 6,
                 dropDown: 7, codeBox: 8, pages: 9, page: 10 };
  const Event = { clicked: 1, textChanged: 2 };
  const kNone = -1;
  // The tool window's controls are numbered from here (web_window.h).
  const kPanelBase = 1000;

  // What a screen reader calls the results box, which has no label of its
  // own, and the radio buttons together.
  const kResultsName = '结果';
  const kRadioGroupName = '方式';

  // The Song faces that stand in where the layout's own face is missing.
  const kSongFaces = ['SimSun', 'NSimSun', 'Songti SC', 'STSong', 'Noto Serif CJK SC',
                      'Source Han Serif SC', 'AR PL UMing CN', 'serif'];

  const controls = [];        // by layout index: {index, kind, element, focus, ...}
  const waitingChildren = {}; // by parent index: elements whose group box comes later
  let tabOrder = [];          // indices, in Tab order
  let panelTabOrder = [];     // the same for the tool window's panel
  let windowElement = null;
  let panelElement = null;    // the tool window's panel, when the program has one
  let busy = false;           // a handler runs
  let lastChoice = null;      // the file chosen last: {name, handle}

  function byId(id) { return document.getElementById(id); }

  // ---- texts between the heap and the page ---------------------------------

  const utf16Decoder = new TextDecoder('utf-16le');

  function utf16(pointer, length) {
    return length === 0 ? '' : utf16Decoder.decode(HEAPU8.subarray(pointer, pointer + 2 * length));
  }

  // One allocation: the length in UTF-16 units, then the units. 0 when the
  // memory cannot be had.
  function allocUtf16(text) {
    const pointer = _malloc(4 + 2 * text.length);
    if (pointer === 0) return 0;
    HEAP32[pointer >> 2] = text.length;
    const units = new Uint16Array(HEAPU8.buffer, pointer + 4, text.length);
    for (let i = 0; i < text.length; ++i) units[i] = text.charCodeAt(i);
    return pointer;
  }

  // ---- events into the program ---------------------------------------------

  // Raises an event of a control; the handler runs now, and the page takes
  // no input until it has returned (after the boxes it opens are closed).
  function raise(index, event) {
    if (busy) return;
    setBusy(true);
    let pending;
    try {
      pending = Module['ccall']('quenzar_raise', null, ['number', 'number'], [index, event],
                                { async: true });
    } catch (error) {
      setBusy(false);
      throw error;
    }
    Promise.resolve(pending).then(() => setBusy(false), (error) => {
      setBusy(false);
      throw error;
    });
  }

  function setBusy(on) {
    busy = on;
    byId('busy').hidden = !on;
  }

  function isBusy() { return busy; }

  // Input that arrives while a handler runs goes nowhere, unless it is
  // meant for the box or dialog the handler has opened.
  function swallowWhileBusy(event) {
    if (!busy || !event.isTrusted) return;
    const target = event.target;
    if (target instanceof Element && target.closest('dialog[open]')) return;
    event.preventDefault();
    event.stopImmediatePropagation();
  }

  // ---- the window ------------------------------------------------------------

  function createWindow(title, outerWidth, outerHeight) {
    windowElement = byId('window');
    windowElement.style.width = outerWidth + 'px';
    windowElement.style.height = outerHeight + 'px';
    setTitle(title);
  }

  // Centred on the page as the desktop centres the window on the screen,
  // each half truncated; never off the page's top or left edge. A page
  // narrower than the window (a phone) shows the whole window scaled to its
  // width, so that nothing needs scrolling sideways.
  function placeWindow() {
    for (const element of [windowElement, panelElement]) {
      if (!element || element.hidden) continue;
      const width = element.offsetWidth;
      const height = element.offsetHeight;
      const room = document.documentElement.clientWidth || window.innerWidth;
      const scale = Math.min(1, room / width);
      element.style.transform = scale < 1 ? 'scale(' + scale + ')' : '';
      element.style.left = Math.max(0, Math.trunc((room - width * scale) / 2)) + 'px';
      element.style.top = Math.max(0, Math.trunc((window.innerHeight - height * scale) / 2)) + 'px';
    }
  }

  function showWindow(firstFocus) {
    nameControls();
    windowElement.hidden = false;
    placeWindow();
    window.addEventListener('resize', placeWindow);
    for (const control of controls) {
      if (control && control.box) control.box.start();
    }
    const first = controls[firstFocus];
    if (first && first.focus) first.focus.focus();
  }

  // A box is named by the nearest label above it that starts where it
  // starts, in the same group: that is how its unit reads on the window.
  function nameByLabelAbove(control) {
    let best = null;
    for (const other of controls) {
      if (!other || other.kind !== Kind.label || other.row.parent !== control.row.parent) continue;
      if (other.row.left !== control.row.left || other.row.top >= control.row.top) continue;
      if (!best || other.row.top > best.row.top) best = other;
    }
    if (!best) return;
    best.element.id = 'control-' + best.index;
    control.focus.setAttribute('aria-labelledby', best.element.id);
  }

  // What a screen reader reads for each control is what a user sees: a
  // number box is named by the label above it (with its unit), a group box
  // by its title and holds its controls, the radio buttons are one group,
  // and a button says which group it starts or saves for.
  function nameControls() {
    for (const control of controls) {
      if (!control || control.kind !== Kind.editBox || control.row.multiLine) continue;
      nameByLabelAbove(control);
    }
    for (const control of controls) {
      if (!control || control.kind !== Kind.groupBox) continue;
      const title = control.element.querySelector('.group-title');
      title.id = 'control-' + control.index;
      control.element.setAttribute('role', 'group');
      control.element.setAttribute('aria-labelledby', title.id);
      const radios = Array.from(control.element.children).filter((e) => e.classList.contains('radio'));
      if (radios.length > 1) {
        const group = document.createElement('div');
        group.setAttribute('role', 'radiogroup');
        group.setAttribute('aria-label', kRadioGroupName);
        radios[0].before(group);
        group.append(...radios);
      }
      for (const button of control.element.querySelectorAll('button.push')) {
        button.setAttribute('aria-describedby', title.id);
      }
    }
  }

  function endProgram() {
    setBusy(false);
    if (windowElement) windowElement.hidden = true;
    byId('ended').hidden = false;
  }

  // The browser's clipboard takes a page's text only while the page has the
  // user's attention; a refusal leaves the clipboard as it was.
  function copyText(text) {
    if (navigator.clipboard) navigator.clipboard.writeText(text).catch(function () {});
  }

  // ---- the tool window's panel ---------------------------------------------

  // The panel stands where the window stands, one of the two shown at a
  // time; the links above them switch. Its inputs are the page address's
  // part after #, so that a link reopens the same question; nothing else of
  // it is kept anywhere.
  function createPanel(title, outerWidth, outerHeight) {
    panelElement = byId('panel');
    panelElement.style.width = outerWidth + 'px';
    panelElement.style.height = outerHeight + 'px';
    byId('panel-caption-text').textContent = title;
    byId('panel-link').textContent = title;
  }

  function showPanel(firstFocus) {
    panelElement.firstFocus = firstFocus;
    for (const control of controls) {
      if (control && control.kind === Kind.pages) makeTabs(control);
    }
    namePanelControls();
    byId('panels').hidden = false;
    byId('window-link').addEventListener('click', (event) => { event.preventDefault(); showOne(false); });
    byId('panel-link').addEventListener('click', (event) => { event.preventDefault(); showOne(true); });
    // The program is still starting: the link's question is asked once it is ready.
    setTimeout(takeAddress, 0);
    window.addEventListener('hashchange', takeAddress);
  }

  // A screen reader names each input and box of the panel by the label
  // above it, as the window's number boxes are named; a page by its tab.
  function namePanelControls() {
    for (const control of controls) {
      if (!control || control.index < kPanelBase || !control.focus) continue;
      if (control.kind === Kind.button) continue;
      nameByLabelAbove(control);
    }
    for (const control of controls) {
      if (!control || control.kind !== Kind.page || !control.tab) continue;
      control.tab.id = 'control-' + control.index + '-tab';
      control.element.setAttribute('aria-labelledby', control.tab.id);
    }
  }

  function isPanelShown() { return !!panelElement && !panelElement.hidden; }

  function showOne(panel) {
    if (!panelElement || panel === isPanelShown()) return;
    windowElement.hidden = panel;
    panelElement.hidden = !panel;
    byId('window-link').classList.toggle('current', !panel);
    byId('panel-link').classList.toggle('current', panel);
    placeWindow();
    if (panel) {
      writeAddress();
      focusControl(panelElement.firstFocus);
    } else {
      history.replaceState(null, '', location.pathname + location.search);
      if (tabOrder.length) focusControl(tabOrder[0]);
    }
  }

  // A tab per page, in list order; the first page is shown.
  function makeTabs(pages) {
    const strip = pages.element.querySelector('.page-tabs');
    const children = controls.filter((c) => c && c.kind === Kind.page && c.row.parent === pages.index);
    for (const page of children) {
      const tab = document.createElement('button');
      tab.type = 'button';
      tab.className = 'page-tab';
      tab.textContent = page.row.text;
      tab.setAttribute('role', 'tab');
      tab.tabIndex = -1;
      tab.addEventListener('click', () => choosePage(pages, page));
      page.tab = tab;
      page.element.setAttribute('role', 'tabpanel');
      strip.appendChild(tab);
    }
    pages.children = children;
    if (children.length) choosePage(pages, children[0]);
  }

  function choosePage(pages, page) {
    for (const other of pages.children) {
      other.element.hidden = other !== page;
      other.tab.classList.toggle('current', other === page);
      other.tab.setAttribute('aria-selected', String(other === page));
    }
    pages.current = page;
    if (isPanelShown()) writeAddress();
  }

  function currentPage() {
    const pages = controls.find((c) => c && c.kind === Kind.pages);
    return pages ? pages.current : null;
  }

  // The inputs of a page: its number boxes and lists, in list order.
  function inputsOf(page) {
    return controls.filter((c) => c && c.row.parent === page.index &&
                                  ((c.kind === Kind.editBox && !c.row.multiLine) || c.kind === Kind.dropDown));
  }

  // #页=初值&初值晶振=12&初值问法=溢出间隔 ms&...: the page shown and its inputs.
  function writeAddress() {
    const page = currentPage();
    if (!page) return;
    const fields = new URLSearchParams();
    fields.set('页', page.row.text);
    for (const input of inputsOf(page)) fields.set(input.name, input.focus.value);
    history.replaceState(null, '', '#' + fields.toString());
  }

  // A link's question: the panel shown, its page chosen, its inputs filled
  // (an item that a list does not have is left as it is), and the page asked
  // once. An address without a page leaves the window as it is.
  function takeAddress() {
    const fields = new URLSearchParams(location.hash.slice(1));
    const pages = controls.find((c) => c && c.kind === Kind.pages);
    const page = pages && pages.children.find((p) => p.row.text === fields.get('页'));
    if (!page) return;
    showOne(true);
    choosePage(pages, page);
    let asked = null;
    for (const input of inputsOf(page)) {
      asked = asked || input;
      const value = fields.get(input.name);
      if (value === null) continue;
      if (input.kind === Kind.dropDown && !input.row.items.includes(value)) continue;
      input.focus.value = value;
    }
    if (asked) raise(asked.index, Event.textChanged);
    writeAddress();
  }

  function setItems(index, items) {
    const control = controls[index];
    control.row.items = items;
    for (const item of items) {
      const option = document.createElement('option');
      option.value = option.textContent = item;
      control.element.appendChild(option);
    }
    control.element.value = control.row.text;
  }

  function setTitle(title) {
    byId('caption-text').textContent = title;
    document.title = title;
  }

  // ---- controls ---------------------------------------------------------------

  function colour(rgb) { return '#' + rgb.toString(16).padStart(6, '0'); }

  function fontFor(row) {
    if (!row.face) return '';
    const faces = [row.face].concat(kSongFaces.filter((f) => f !== row.face))
      .map((f) => (f === 'serif' ? f : '"' + f + '"'));
    return (row.bold ? 'bold ' : '') + row.pixelHeight + 'px ' + faces.join(', ');
  }

  function createControl(row) {
    const control = { index: row.index, kind: row.kind, name: row.name, row: row,
                      element: null, focus: null };
    controls[row.index] = control;
    switch (row.kind) {
      case Kind.editBox: createEditBox(control); break;
      case Kind.groupBox: createGroupBox(control); break;
      case Kind.label: createLabel(control); break;
      case Kind.button: createButton(control); break;
      case Kind.radioButton: createRadioButton(control); break;
      case Kind.dropDown: createDropDown(control); break;
      case Kind.codeBox: createCodeBox(control); break;
      case Kind.pages: createPages(control); break;
      case Kind.page: createPage(control); break;
      default: return;  // a file dialog holds settings only
    }
    const element = control.element;
    element.classList.add('control');
    element.dataset.name = row.name;
    element.style.left = row.left + 'px';
    element.style.top = row.top + 'px';
    element.style.width = row.width + 'px';
    element.style.height = row.height + 'px';
    // Earlier in the list lies above.
    element.style.zIndex = String(1000 - row.index % kPanelBase);
    // A page fills its set of pages below the tabs (page.css).
    if (row.kind === Kind.page) element.style.cssText = '';
    element.hidden = !row.visible;
    // A control may come before its group box in the list: it waits for it.
    if (row.parent === kNone) {
      byId(row.index >= kPanelBase ? 'panel-client' : 'client').appendChild(element);
    } else if (controls[row.parent] && controls[row.parent].element) {
      controls[row.parent].element.appendChild(element);
    } else {
      (waitingChildren[row.parent] = waitingChildren[row.parent] || []).push(element);
    }
    if (waitingChildren[row.index]) {
      element.append(...waitingChildren[row.index]);
      delete waitingChildren[row.index];
    }
  }

  function createEditBox(control) {
    const row = control.row;
    if (row.multiLine) {
      row.label = kResultsName;
      control.box = QuenzarResultsBox.create(row, {
        changed: () => raise(control.index, Event.textChanged),
        busy: isBusy
      });
      control.element = control.box.element;
      control.focus = control.box.focus;
      return;
    }
    const box = document.createElement('input');
    box.type = 'text';
    box.className = 'edit number-box';
    box.spellcheck = false;
    box.autocomplete = 'off';
    box.setAttribute('autocorrect', 'off');
    box.setAttribute('autocapitalize', 'off');
    box.style.color = colour(row.textColour);
    box.style.background = colour(row.backColour);
    box.style.textAlign = row.centred ? 'center' : 'left';
    const font = fontFor(row);
    if (font) {
      box.style.font = font;
      centreDigits(box, font);
    }
    box.value = row.text;
    box.setSelectionRange(0, 0);
    control.element = control.focus = box;
    watchTyping(control);
  }

  // A box centres its font's line, ascent and descent together; a CJK face
  // has a deep descent, so the digits would sit low. The text is moved so
  // that the ink of the digits has its middle on the box's middle.
  function centreDigits(box, font) {
    const context = document.createElement('canvas').getContext('2d');
    context.font = font;
    const m = context.measureText('0123456789');
    const inkMiddle = m.fontBoundingBoxAscent - (m.actualBoundingBoxAscent - m.actualBoundingBoxDescent) / 2;
    const below = Math.round(inkMiddle - (m.fontBoundingBoxAscent + m.fontBoundingBoxDescent) / 2);
    if (!Number.isFinite(below) || below === 0) return;
    box.style.paddingTop = Math.max(0, 1 - below) + 'px';
    box.style.paddingBottom = Math.max(0, 1 + below) + 'px';
  }

  function createGroupBox(control) {
    const group = document.createElement('div');
    group.className = 'group';
    const frame = document.createElement('div');
    frame.className = 'group-frame';
    const title = document.createElement('span');
    title.className = 'group-title';
    title.textContent = control.row.text;
    group.append(frame, title);
    control.element = group;
  }

  // One line, left-aligned and vertically centred on its place, not clipped.
  function createLabel(control) {
    const label = document.createElement('div');
    label.className = 'label';
    label.textContent = control.row.text;
    control.element = label;
  }

  function createButton(control) {
    const button = document.createElement('button');
    button.type = 'button';
    button.className = 'push';
    button.textContent = control.row.text;
    button.addEventListener('click', () => raise(control.index, Event.clicked));
    control.element = control.focus = button;
  }

  // The radio buttons of one parent are one group: checking one unchecks
  // the others.
  function createRadioButton(control) {
    const row = control.row;
    const label = document.createElement('label');
    label.className = 'radio';
    const radio = document.createElement('input');
    radio.type = 'radio';
    radio.name = 'group-' + row.parent;
    radio.checked = row.checked;
    const text = document.createElement('span');
    text.textContent = row.text;
    label.append(radio, text);
    radio.addEventListener('click', () => raise(control.index, Event.clicked));
    control.element = label;
    control.focus = radio;
  }

  // A list whose text is the chosen item; a choice raises text changed.
  function createDropDown(control) {
    const list = document.createElement('select');
    list.className = 'drop-down';
    list.addEventListener('change', () => { raise(control.index, Event.textChanged); writeAddress(); });
    control.element = control.focus = list;
  }

  // Program text (result lines, code): read-only, lines kept whole.
  function createCodeBox(control) {
    const box = document.createElement('textarea');
    box.className = 'edit code-box';
    box.readOnly = true;
    box.wrap = 'off';
    box.spellcheck = false;
    const font = fontFor(control.row);
    if (font) box.style.font = font;
    control.element = control.focus = box;
  }

  function createPages(control) {
    const pages = document.createElement('div');
    pages.className = 'pages';
    const strip = document.createElement('div');
    strip.className = 'page-tabs';
    strip.setAttribute('role', 'tablist');
    pages.appendChild(strip);
    control.element = pages;
  }

  function createPage(control) {
    const page = document.createElement('div');
    page.className = 'page';
    control.element = page;
  }

  function setKeyboardOrder(index, next, previous, nextRadio, previousRadio) {
    const control = controls[index];
    control.next = next;
    control.previous = previous;
    control.nextRadio = nextRadio;
    control.previousRadio = previousRadio;
    (index >= kPanelBase ? panelTabOrder : tabOrder).push(index);
  }

  // The text as shown; a multi-line box's is the program's own, with its
  // line breaks as CR LF.
  function text(index) {
    const control = controls[index];
    if (!control) return '';
    if (control.kind === Kind.dropDown) return control.element.value;
    if (control.kind === Kind.codeBox) return control.element.value.replace(/\n/g, '\r\n');
    if (control.kind !== Kind.editBox) return '';
    return control.box ? control.box.text() : control.element.value;
  }

  // A single-line box's whole text; the caret at the start, nothing
  // selected, the start in view.
  function setText(index, value) {
    const box = controls[index].element;
    box.value = value;
    if (controls[index].kind === Kind.codeBox) box.scrollTop = 0;
    if (controls[index].kind !== Kind.editBox) return;
    box.setSelectionRange(0, 0);
    box.scrollLeft = 0;
  }

  function appendToEnd(index, piece) {
    const box = controls[index].element;
    box.value += piece;
  }

  function measureCharacter(index, unit) {
    const control = controls[index];
    return control && control.box ? control.box.measureCharacter(unit) : 0;
  }

  function boxChanged(index) {
    const control = controls[index];
    if (control && control.box) control.box.changed();
  }

  function isChecked(index) {
    const control = controls[index];
    return !!(control && control.kind === Kind.radioButton && control.focus.checked);
  }

  // ---- typing ----------------------------------------------------------------

  // The number boxes let only their characters be typed; pasting and
  // dropping are never filtered. Every change the user makes raises text
  // changed once: a typed or deleted character, a paste, a cut, an undo.
  function watchTyping(control) {
    const box = control.element;
    const allowed = control.row.typed;
    const keep = (typed) => Array.from(typed).filter((c) => c < ' ' || allowed.includes(c)).join('');
    let beforeComposition = null;

    box.addEventListener('beforeinput', (event) => {
      if (!allowed || event.inputType !== 'insertText' || event.data === null) return;
      const kept = keep(event.data);
      if (kept === event.data) return;
      event.preventDefault();  // dropped without a sound
      if (kept) insertTyped(box, kept);
    });
    box.addEventListener('input', (event) => {
      if (event.isComposing || /Composition/.test(event.inputType)) return;
      raise(control.index, Event.textChanged);
      if (control.index >= kPanelBase) writeAddress();
    });
    // An input method's text arrives whole when it is committed: only then
    // is it filtered, and only then is the change raised.
    box.addEventListener('compositionstart', () => {
      beforeComposition = { value: box.value, start: box.selectionStart, end: box.selectionEnd };
    });
    box.addEventListener('compositionend', (event) => {
      const before = beforeComposition;
      beforeComposition = null;
      if (!before) return;
      const committed = event.data || '';
      const kept = allowed ? keep(committed) : committed;
      if (kept !== committed) {
        box.value = before.value;
        box.setSelectionRange(before.start, before.end);
        if (kept) insertTyped(box, kept);
        return;
      }
      if (box.value !== before.value) raise(control.index, Event.textChanged);
    });
  }

  // Inserts as typing does: undoable, with its one input event.
  function insertTyped(box, typed) {
    if (document.execCommand && document.execCommand('insertText', false, typed)) return;
    box.setRangeText(typed, box.selectionStart, box.selectionEnd, 'end');
    box.dispatchEvent(new InputEvent('input', { inputType: 'insertText', data: typed }));
  }

  // ---- keys the window handles ---------------------------------------------

  function controlOf(element) {
    return controls.find((c) => c && c.focus === element);
  }

  function focusControl(index) {
    const control = controls[index];
    if (control && control.focus) control.focus.focus();
  }

  // Tab in the panel: the next control of its order that is shown (the
  // controls of the pages not shown are passed over).
  function focusShown(from, forward) {
    let index = from;
    for (let step = 0; step < panelTabOrder.length; ++step) {
      const control = controls[index];
      if (!control) return;
      index = forward ? control.next : control.previous;
      const next = controls[index];
      if (next && next.focus && next.focus.getClientRects().length > 0) {
        next.focus.focus();
        return;
      }
    }
  }

  // The keys of a small tool window: Tab and Shift+Tab among the page's
  // controls, Enter moves on (a button takes it as a click), Ctrl+Tab and
  // Ctrl+Shift+Tab change the page, Esc goes back to the window.
  function onPanelKeyDown(event, control) {
    switch (event.key) {
      case 'Tab': {
        if (event.altKey || event.metaKey) return;
        event.preventDefault();
        if (event.ctrlKey) {
          const pages = controls.find((c) => c && c.kind === Kind.pages);
          const at = pages.children.indexOf(pages.current);
          const step = event.shiftKey ? -1 : 1;
          choosePage(pages, pages.children[(at + step + pages.children.length) % pages.children.length]);
          focusShown(pages.current.index, true);
          return;
        }
        if (!control) {
          focusShown(panelTabOrder[panelTabOrder.length - 1], true);
        } else {
          focusShown(control.index, !event.shiftKey);
        }
        return;
      }
      case 'Enter':
        if (!control || control.kind === Kind.button) return;
        event.preventDefault();
        focusShown(control.index, true);
        return;
      case 'Escape':
        event.preventDefault();
        showOne(false);
        return;
      default:
        return;
    }
  }

  function onKeyDown(event) {
    swallowWhileBusy(event);
    if (event.defaultPrevented) return;
    const target = event.target;
    if (target instanceof Element && target.closest('dialog')) return;
    if (isPanelShown()) {
      onPanelKeyDown(event, controlOf(document.activeElement));
      return;
    }
    if (!windowElement || windowElement.hidden) return;
    const control = controlOf(document.activeElement);
    switch (event.key) {
      case 'Tab': {
        if (event.ctrlKey || event.altKey || event.metaKey) return;
        event.preventDefault();
        const forward = !event.shiftKey;
        if (!control || control.next === undefined) {
          if (tabOrder.length) focusControl(forward ? tabOrder[0] : tabOrder[tabOrder.length - 1]);
        } else {
          focusControl(forward ? control.next : control.previous);
        }
        return;
      }
      case 'ArrowLeft': case 'ArrowRight': case 'ArrowUp': case 'ArrowDown': {
        if (!control || control.kind !== Kind.radioButton) return;
        event.preventDefault();
        const forward = event.key === 'ArrowRight' || event.key === 'ArrowDown';
        const next = controls[forward ? control.nextRadio : control.previousRadio];
        if (!next) return;
        next.focus.focus();
        if (!next.focus.checked) next.focus.click();  // checks it, unchecks the others
        return;
      }
      case 'Enter':
        // No button is the default one: Enter does nothing outside the
        // results box, where it breaks the line.
        if (!control || !control.box) event.preventDefault();
        return;
      case 'Escape':
        // A page cannot close its own tab, and blanking it in place would
        // throw the results away with the tab still open: Esc does nothing.
        return;
      default:
        return;
    }
  }

  // A press on the window's face, a label or a group frame leaves the focus
  // where it is, as on the desktop.
  function keepFocus(event) {
    const target = event.target;
    if (!(target instanceof Element)) return;
    if (target.closest('input, textarea, button, select, label.radio, dialog')) return;
    event.preventDefault();
  }

  // ---- boxes and the save dialog ------------------------------------------------

  // A box or dialog holds the page until it is closed, but it is shown
  // without the browser's modal mode: that mode makes the rest of the page
  // inert, which styles the whole page again as the box opens and again as
  // it closes. The page is held off instead: a handler is running, so input outside
  // the box goes nowhere (swallowWhileBusy), and the busy layer lies over
  // the window; here Tab keeps the focus inside the box and Esc cancels it.
  function openModal(dialog, focus) {
    dialog.show();
    if (focus) focus.focus();
    return new Promise((resolve) => {
      dialog.addEventListener('close', () => resolve(dialog.returnValue), { once: true });
    });
  }

  function onDialogKeyDown(event) {
    const dialog = event.currentTarget;
    if (!dialog.open || event.defaultPrevented) return;
    if (event.key === 'Escape') {
      event.preventDefault();
      if (dialog.dispatchEvent(new window.Event('cancel', { cancelable: true }))) dialog.close();
      return;
    }
    if (event.key !== 'Tab' || event.ctrlKey || event.altKey || event.metaKey) return;
    event.preventDefault();
    const stops = Array.from(dialog.querySelectorAll('button, input, select, textarea'))
      .filter((element) => !element.disabled && element.getClientRects().length > 0);
    if (!stops.length) return;
    const at = stops.indexOf(document.activeElement);
    const step = event.shiftKey ? -1 : 1;
    const next = at < 0 ? (event.shiftKey ? stops.length - 1 : 0)
                        : (at + step + stops.length) % stops.length;
    stops[next].focus();
  }

  // A box with an 确定 button, until the user closes it (确定, Enter, Space
  // or Esc). Lines end in CR LF; the last line's break adds no empty line.
  function showMessageBox(text, title, errorIcon) {
    const box = byId('message-box');
    box.classList.toggle('error', errorIcon);
    byId('message-box-title').textContent = title;
    box.querySelector('.box-text').textContent = text.replace(/\r\n/g, '\n').replace(/\n$/, '');
    const ok = box.querySelector('.push');
    ok.onclick = () => box.close('ok');
    box.returnValue = '';
    return openModal(box, ok);
  }

  // The browser's file types for the filter pairs: "*.txt" gives ".txt".
  // (No destructuring here or below: the build's script minifier predates it.)
  function pickerTypes(filters) {
    const types = [];
    for (const filter of filters) {
      const description = filter[0];
      const pattern = filter[1];
      const extensions = pattern.split(';').map((p) => p.trim())
        .filter((p) => /^\*\.[^*?.\\/]+$/.test(p)).map((p) => p.slice(1));
      if (!extensions.length) continue;
      const mime = extensions.every((e) => e.toLowerCase() === '.txt') ? 'text/plain'
                                                                       : 'application/octet-stream';
      types.push({ description: description, accept: { [mime]: extensions } });
    }
    return types;
  }

  // The browser's save-file picker where it has one; a cancelled picker is a
  // cancel. Without one, or where the page may not use it, the page's own
  // dialog names the file, which then goes out as a download.
  async function showSaveDialog(request) {
    if (typeof window.showSaveFilePicker === 'function') {
      const types = pickerTypes(request.filters);
      const options = { suggestedName: request.proposedName, types: types,
                        excludeAcceptAllOption: types.length > 0,
                        startIn: lastChoice && lastChoice.handle ? lastChoice.handle : 'documents' };
      try {
        const handle = await window.showSaveFilePicker(options);
        lastChoice = { name: handle.name, handle: handle };
        return handle.name;
      } catch (error) {
        if (error && error.name === 'AbortError') return null;
      }
    }
    const name = await pageSaveDialog(request);
    if (name !== null) lastChoice = { name: name, handle: null };
    return name;
  }

  function withDefaultExtension(name, extension) {
    const base = name.slice(Math.max(name.lastIndexOf('/'), name.lastIndexOf('\\')) + 1);
    return extension && base && !base.includes('.') ? name + extension : name;
  }

  async function pageSaveDialog(request) {
    const dialog = byId('save-dialog');
    byId('save-dialog-title').textContent = request.title || '另存为';
    const name = byId('save-name');
    name.value = request.proposedName;
    const type = byId('save-type');
    type.replaceChildren(...request.filters.map((filter) => {
      const option = document.createElement('option');
      option.textContent = filter[0] + ' (' + filter[1] + ')';
      return option;
    }));
    type.selectedIndex = Math.max(0, request.selectedFilter - 1);
    const confirm = byId('save-confirm');
    const updateConfirm = () => { confirm.disabled = name.value.trim() === ''; };
    updateConfirm();
    name.oninput = updateConfirm;
    confirm.onclick = () => dialog.close('save');
    byId('save-cancel').onclick = () => dialog.close('cancel');
    name.onkeydown = (event) => {
      if (event.key === 'Enter' && !confirm.disabled) {
        event.preventDefault();
        dialog.close('save');
      }
    };
    dialog.returnValue = '';
    const stem = name.value.lastIndexOf('.');
    const answer = openModal(dialog, name);
    name.setSelectionRange(0, stem > 0 ? stem : name.value.length);
    if ((await answer) !== 'save') return null;
    return withDefaultExtension(name.value, request.defaultExtension);
  }

  // The bytes as the file chosen last under that name, through the picker's
  // handle (the file is replaced only once all of it is written), or as a
  // download. 0 written, 1 not allowed, 2 in use, 3 failed.
  async function writeFile(name, data) {
    if (lastChoice && lastChoice.handle && lastChoice.name === name) {
      let writable = null;
      try {
        writable = await lastChoice.handle.createWritable();
        await writable.write(data);
        await writable.close();
        return 0;
      } catch (error) {
        if (writable) {
          try { await writable.abort(); } catch (ignored) { /* already gone */ }
        }
        if (error && error.name === 'NotAllowedError') return 1;
        if (error && error.name === 'NoModificationAllowedError') return 2;
        return 3;
      }
    }
    download(name, data);
    return 0;
  }

  function download(name, data) {
    const url = URL.createObjectURL(new Blob([data], { type: 'application/octet-stream' }));
    const link = document.createElement('a');
    link.href = url;
    link.download = name;
    link.hidden = true;
    document.body.appendChild(link);
    link.click();
    link.remove();
    // The browser has taken the bytes once the download has begun.
    setTimeout(() => URL.revokeObjectURL(url), 60000);
  }

  // ---- drawing while a run goes on -----------------------------------------------

  // Gives the page back to the browser for a moment: a frame that has come
  // due since the last title (the title drawn) runs before the message, then
  // the run goes on. Waiting for the next frame instead would hold the run
  // up to a frame's time for each title.
  function drawOnce() {
    return new Promise((resolve) => {
      const channel = new MessageChannel();
      channel.port1.onmessage = () => resolve();
      channel.port2.postMessage(null);
    });
  }

  // ---- memory ------------------------------------------------------------------

  // The device's memory in bytes where the browser tells it (in GiB,
  // rounded down), else 0.
  function deviceMemory() {
    const gib = navigator.deviceMemory;
    return typeof gib === 'number' && gib > 0 ? gib * 1073741824 : 0;
  }

  // ---- start -------------------------------------------------------------------

  for (const type of ['keydown', 'keyup', 'keypress', 'beforeinput', 'copy', 'paste', 'cut', 'drop',
                      'pointerdown', 'mousedown', 'mouseup', 'click', 'dblclick', 'contextmenu']) {
    window.addEventListener(type, swallowWhileBusy, true);
  }
  window.addEventListener('keydown', onKeyDown);
  for (const dialog of document.querySelectorAll('dialog')) {
    dialog.setAttribute('aria-modal', 'true');
    dialog.addEventListener('keydown', onDialogKeyDown);
  }
  window.addEventListener('mousedown', keepFocus);

  return {
    utf16: utf16, allocUtf16: allocUtf16,
    createWindow: createWindow, createControl: createControl, setKeyboardOrder: setKeyboardOrder,
    showWindow: showWindow, endProgram: endProgram,
    text: text, setText: setText, appendToEnd: appendToEnd, isChecked: isChecked,
    measureCharacter: measureCharacter, boxChanged: boxChanged, colour: colour,
    setTitle: setTitle, drawOnce: drawOnce, copyText: copyText,
    createPanel: createPanel, showPanel: showPanel, setItems: setItems,
    showMessageBox: showMessageBox, showSaveDialog: showSaveDialog, writeFile: writeFile,
    deviceMemory: deviceMemory
  };
})();

// A program that has stopped on an internal error takes no more events;
// the page says so instead of leaving a window that no longer answers.
Module['onAbort'] = function () { QuenzarPage.endProgram(); };

// The WebAssembly is embedded in the page as a data URL. It is decoded here
// rather than fetched: the page's policy allows no fetch at all.
Module['instantiateWasm'] = function (imports, receiveInstance) {
  WebAssembly.instantiate(getBinary(wasmBinaryFile), imports).then(function (result) {
    receiveInstance(result['instance'], result['module']);
  });
  return {};
};
