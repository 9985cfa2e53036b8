// The page's view of the window: draws the controls the layout table names
// (handed over by PageBuild in UFrmMainWeb.cpp, Module.view.addControl),
// shows what the window's logic tells it, and hands each event of a control
// to the logic (Module._PageRun with the control's handler). It holds no
// handler step of its own: the logic decides what a change or a click does.
'use strict';

/* global createDaxiePage, DAXIE_PICTURES */

const Kind = { Panel: 0, Picture: 1, StaticText: 2, DatePicker: 3, TimePicker: 4, Edit: 5, Button: 6, Entry: 7 };
const Colour = { Default: 0, Blue: 1, White: 2, ButtonFace: 3 };
const Align = { None: 0, Top: 1, Right: 2 };

// TDateTime: days from 1899-12-30, the time of day as the fraction.
const DAY_MS = 86400000;
const UNIX_DAY = 25569;  // 1970-01-01

function dayNumber(y, m, d) {
  const t = new Date(0);
  t.setUTCFullYear(y, m - 1, d);
  return Math.round(t.getTime() / DAY_MS) + UNIX_DAY;
}

function toDateTime(v) {
  return dayNumber(v.y, v.mo, v.d) + (v.h * 3600 + v.mi * 60 + v.s) / 86400;
}

function fromDateTime(x) {
  const ms = Math.round(x * DAY_MS);
  const day = Math.trunc(ms / DAY_MS);
  const rest = Math.abs(ms % DAY_MS);
  const t = new Date((day - UNIX_DAY) * DAY_MS);
  return {
    y: t.getUTCFullYear(), mo: t.getUTCMonth() + 1, d: t.getUTCDate(),
    h: Math.floor(rest / 3600000), mi: Math.floor(rest / 60000) % 60, s: Math.floor(rest / 1000) % 60,
  };
}

function daysInMonth(y, m) {
  return [31, (y % 4 === 0 && y % 100 !== 0) || y % 400 === 0 ? 29 : 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31][m - 1];
}

const pad = (n, width) => String(n).padStart(width, '0');
const dayOf = (v) => v.y * 10000 + v.mo * 100 + v.d;

// The dates the pickers hold, the window's own (PagePickerRange); the calendar offers no other.
const range = { first: { y: 1753, mo: 1, d: 1 }, last: { y: 9999, mo: 12, d: 31 } };
const isoDay = (v) => `${pad(v.y, 4)}-${pad(v.mo, 2)}-${pad(v.d, 2)}`;

// A picker of parts, as the desktop pickers are. The keys typed go to the
// window's own typing rules (TPickerTyping in WebAssembly, PagePickerKey):
// digits build the selected part, Backspace takes one back, Right, Left and
// the separators move between the parts; the digits typed are forgotten when
// the focus goes; Up and Down, and the time picker's arrows, step the part.
// The date picker's calendar opens on its button, F4 or Alt+Down.
class TPicker {
  constructor(element, kind, onChange, keys) {
    this.element = element;
    this.onChange = onChange;
    this.keys = keys;  // (key) => the part selected after it; the value through this.value
    this.value = { y: 2000, mo: 1, d: 1, h: 0, mi: 0, s: 0 };
    this.parts = kind === Kind.DatePicker
      ? [{ key: 'y', width: 4, mark: ' 年' },
        { key: 'mo', width: 2, mark: ' 月' },
        { key: 'd', width: 2, mark: ' 日' }]
      : [{ key: 'h', width: 2, mark: ' 时' },
        { key: 'mi', width: 2, mark: ' 分' },
        { key: 's', width: 2, mark: ' 秒' }];
    this.selected = 0;
    element.classList.add('picker');
    const text = document.createElement('span');
    text.className = 'picker-text';
    this.spans = this.parts.map((part, index) => {
      const span = document.createElement('span');
      span.className = 'picker-part';
      span.dataset.part = part.key;
      span.addEventListener('mousedown', (event) => {
        event.preventDefault();
        this.selected = this.keys(-4 - index);
        element.focus();
        this.render();
      });
      text.append(span, part.mark);
      return span;
    });
    element.append(text);
    if (kind === Kind.DatePicker) {
      this.drop = document.createElement('span');
      this.drop.className = 'picker-drop';
      this.calendar = null;  // made once the window is drawn (makeCalendar)
      this.drop.addEventListener('mousedown', (event) => {
        event.preventDefault();
        this.openCalendar();
      });
      element.append(this.drop);
    } else {
      const arrows = document.createElement('span');
      arrows.className = 'picker-arrows';
      for (const [sign, label] of [[1, '▲'], [-1, '▼']]) {
        const arrow = document.createElement('span');
        arrow.textContent = label;
        arrow.addEventListener('mousedown', (event) => {
          event.preventDefault();
          element.focus();
          this.step(sign);
        });
        arrows.append(arrow);
      }
      element.append(arrows);
    }
    element.addEventListener('keydown', (event) => this.key(event));
    element.addEventListener('focus', () => this.render());
    element.addEventListener('blur', () => {
      this.keys(-3);
      this.render();
    });
  }

  set(value) {
    this.value = { ...value };
    this.keys(-3);
    this.render();
  }

  render() {
    const focused = document.activeElement === this.element;
    this.parts.forEach((part, index) => {
      this.spans[index].textContent = pad(this.value[part.key], part.width);
      this.spans[index].classList.toggle('selected', focused && index === this.selected);
    });
  }

  /** A value changed by the arrows or the calendar: the typing begins anew. */
  change(parts) {
    const next = { ...this.value, ...parts };
    next.d = Math.min(next.d, daysInMonth(next.y, next.mo));
    for (const end of [range.first, range.last]) {
      if (end === range.first ? dayOf(next) < dayOf(end) : dayOf(next) > dayOf(end)) Object.assign(next, end);
    }
    const changed = ['y', 'mo', 'd', 'h', 'mi', 's'].some((k) => next[k] !== this.value[k]);
    this.value = next;
    this.keys(-3);
    this.render();
    if (changed) this.onChange();
  }

  /** Up (1) or Down (-1): the part stepped by the window's rules. */
  step(sign) {
    this.type(sign > 0 ? -100 : -101);
  }

  /** A key (a code of PagePickerKey) through the window's rules; the window told of a change. */
  type(code) {
    const before = this.value;
    const answer = this.keys(code);
    this.selected = answer & 255;
    this.render();
    if (answer & 256 && ['y', 'mo', 'd', 'h', 'mi', 's'].some((p) => this.value[p] !== before[p])) this.onChange();
  }

  /** The calendar, a browser's date field in the drop button: costly to make
   *  (its parts follow the browser's locale), so not before the window stands. */
  makeCalendar() {
    if (!this.drop || this.calendar) return;
    this.calendar = document.createElement('input');
    this.calendar.type = 'date';
    this.calendar.tabIndex = -1;
    this.calendar.className = 'picker-calendar';
    this.calendar.min = isoDay(range.first);
    this.calendar.max = isoDay(range.last);
    this.calendar.addEventListener('change', () => {
      const [y, mo, d] = this.calendar.value.split('-').map(Number);
      if (y) this.change({ y, mo, d });
      this.element.focus();
    });
    this.drop.append(this.calendar);
  }

  openCalendar() {
    if (!this.drop) return;
    this.makeCalendar();
    const v = this.value;
    this.calendar.value = `${pad(v.y, 4)}-${pad(v.mo, 2)}-${pad(v.d, 2)}`;
    try {
      this.calendar.showPicker();
    } catch (error) {
      this.calendar.focus();
    }
  }

  key(event) {
    const k = event.key;
    if ((k === 'ArrowDown' && event.altKey) || k === 'F4') {
      this.openCalendar();
    } else if (k === 'PageUp' || k === 'PageDown' || k === 'Home' || k === 'End') {
      // nothing, as in the other windows (and no scrolling of the page)
    } else if (k === 'ArrowUp' || k === 'ArrowDown') {
      this.step(k === 'ArrowUp' ? 1 : -1);
    } else if (k === 'ArrowLeft' || k === 'ArrowRight' || k === 'Backspace'
      || (k.length === 1 && !event.ctrlKey && !event.metaKey)) {
      this.type(k === 'ArrowRight' ? -1 : k === 'ArrowLeft' ? -2 : k === 'Backspace' ? 8 : k.charCodeAt(0));
    } else {
      return;
    }
    event.preventDefault();
  }
}

// The widths of texts, measured in a canvas in the fields' font: a field is
// fitted without laying the page out once for every size tried.
let measurer = null;  // the canvas's context, made for the first text that needs measuring
const fieldFrame = { family: '', edges: 0 };  // the fields' font family; their border and padding, both sides
const MIN_FIELD_SIZE = 8;  // pixels: no text is shown smaller

/** The fields' style, read once as the page is read (the first style of the
 *  page, which its first frame then has at hand): a field as the window draws
 *  them, out of sight, gives their font family, border and padding. */
function prepareFields() {
  const sample = document.createElement('input');
  sample.className = 'edit';
  sample.style.visibility = 'hidden';
  document.getElementById('FrmMain').append(sample);
  const style = getComputedStyle(sample);
  fieldFrame.family = style.fontFamily;
  fieldFrame.edges = ['paddingLeft', 'paddingRight', 'borderLeftWidth', 'borderRightWidth']
    .reduce((sum, side) => sum + parseFloat(style[side]), 0);
  sample.remove();
}

/** The largest size from the field's own (its layout size) down to
 *  MIN_FIELD_SIZE at which Text fits inside the field's border and padding,
 *  with a pixel to spare for the rounding of the layout's widths; the least
 *  when none does. Its width is the layout's, border and padding inside it
 *  (box-sizing: border-box). No character of the texts a field shows is wider
 *  than an em of its font (a Chinese character is one em wide, a digit, a
 *  letter or a sign less; a bold one is given a tenth more): a text whose
 *  characters fit as that many ems fits at the field's own size unmeasured. */
function fittingSize(field, text) {
  const room = parseFloat(field.style.width) - fieldFrame.edges - 1;
  const weight = field.style.fontWeight || 'normal';
  let size = Number(field.dataset.fontHeight);
  if (text.length * size * (weight === 'normal' ? 1 : 1.1) <= room) return size;
  measurer = measurer || document.createElement('canvas').getContext('2d');
  for (; size > MIN_FIELD_SIZE; size -= 1) {
    measurer.font = `${weight} ${size}px ${fieldFrame.family}`;
    if (measurer.measureText(text).width <= room) break;
  }
  return size;
}

function makeView(root) {
  const controls = new Map();
  const pickers = new Map();
  let focusOrder = [];
  let pending = null;
  let focusAtOpen = null;
  let module = null;
  const run = (handler) => module && module._PageRun(handler);

  /** A key through the window's typing rules: the picker's value in, the changed value and the part out. */
  function pickerKey(picker, which, key) {
    if (!module) return picker.selected;
    const at = module._PagePickerFields() / 4;
    const v = picker.value;
    module.HEAP32.set([v.y, v.mo, v.d, v.h, v.mi, v.s], at);
    const answer = module._PagePickerKey(which, key);
    const [y, mo, d, h, mi, s] = module.HEAP32.subarray(at, at + 6);
    picker.value = { y, mo, d, h, mi, s };
    return answer;
  }

  function box(caption, text, icon) {
    const dialog = document.getElementById('MessageBox');
    dialog.querySelector('.box-caption').textContent = caption;
    dialog.querySelector('.box-text').textContent = text;
    dialog.querySelector('.box-icon').className = `box-icon ${icon}`;
    dialog.dataset.icon = icon;
    if (!dialog.open) dialog.showModal();
    dialog.querySelector('button').focus();
  }

  return {
    attach(m) { module = m; },

    addWindow(caption, width, height, fontHeight, fontName, title) {
      document.title = caption;
      root.querySelector('.caption-text').textContent = caption;
      const client = root.querySelector('#FrmMain');
      client.style.width = `${width}px`;
      client.style.height = `${height}px`;
      client.style.fontSize = `${fontHeight}px`;
      client.dataset.fontName = fontName;
      root.dataset.title = title;
    },

    addControl(c) {
      const parent = document.getElementById(c.parent);
      let el;
      switch (c.kind) {
        case Kind.Panel: el = document.createElement('div'); el.className = 'panel'; break;
        case Kind.Picture:
          el = document.createElement('img');
          el.src = DAXIE_PICTURES[c.picture];
          el.alt = '';
          el.draggable = false;
          break;
        case Kind.StaticText: el = document.createElement('span'); el.className = 'static'; el.textContent = c.caption; break;
        case Kind.Edit:
          el = document.createElement('input');
          el.type = 'text';
          el.readOnly = true;
          el.className = 'edit';
          break;
        case Kind.Entry:  // typed or pasted into: each change of its text runs its handler
          el = document.createElement('input');
          el.type = 'text';
          el.className = 'edit';
          el.spellcheck = false;
          el.autocomplete = 'off';
          el.addEventListener('input', () => run(c.handler));
          break;
        case Kind.Button: el = document.createElement('button'); el.type = 'button'; el.textContent = c.caption; break;
        default: el = document.createElement('div'); break;  // the pickers
      }
      el.id = c.name;
      Object.assign(el.style, { left: `${c.left}px`, top: `${c.top}px` });
      if (c.kind !== Kind.StaticText) Object.assign(el.style, { width: `${c.width}px`, height: `${c.height}px` });
      if (c.align === Align.Right) el.classList.add('align-right');
      el.style.fontSize = `${c.fontHeight}px`;
      el.dataset.fontHeight = c.fontHeight;
      if (c.bold) el.style.fontWeight = 'bold';
      if (c.fontColour === Colour.Blue) el.style.color = '#0000FF';
      if (c.colour === Colour.White) el.style.background = '#FFFFFF';
      if (c.cursor === 1) el.style.cursor = 'pointer';
      el.tabIndex = c.tabOrder > 0 ? c.tabOrder : -1;
      if (c.tabOrder > 0) focusOrder[c.tabOrder] = el;
      if (c.kind === Kind.DatePicker || c.kind === Kind.TimePicker) {
        el.setAttribute('role', 'group');
        const which = c.kind === Kind.DatePicker ? 0 : 1;
        const picker = new TPicker(el, c.kind, () => run(c.handler), (key) => pickerKey(picker, which, key));
        pickers.set(c.name, picker);
      } else if (c.handler && c.kind !== Kind.Entry) {
        el.addEventListener('click', () => run(c.handler));
      }
      parent.append(el);
      controls.set(c.name, el);
    },

    // What the logic asks of the page.
    pickerValue: (name) => toDateTime(pickers.get(name).value),
    setPickerValue: (name, value) => pickers.get(name).set(fromDateTime(value)),
    fieldText: (name) => controls.get(name).value,
    setFieldText(name, text) {
      // Whole and from its first character: a text too wide for the field at
      // the layout's size is shown a pixel smaller, and smaller again, until it
      // fits. A line of static text just shows it.
      const field = controls.get(name);
      if (!(field instanceof HTMLInputElement)) {
        field.textContent = text;
        return;
      }
      field.value = text;
      const size = fittingSize(field, text);
      field.style.fontSize = `${size}px`;
      // Only a text still too wide at the least size can be scrolled away from its start.
      if (size === MIN_FIELD_SIZE) field.scrollLeft = 0;
      field.setSelectionRange(0, 0);
    },
    copyToClipboard(text) {
      if (!window.isSecureContext || !navigator.clipboard || !navigator.clipboard.writeText) {
        return 'no clipboard: the page is not a secure context';
      }
      pending = navigator.clipboard.writeText(text);
      return '';
    },
    showCopiedBox(caption, text) {
      const copy = pending || Promise.resolve();
      pending = null;
      copy.then(() => box(caption, text, 'info'), () => module._PageClipboardRefused());
    },
    showErrorBox: (caption, text) => box(caption, text, 'stop'),
    restoreDefaultCursor() { document.body.style.cursor = ''; },
    openUrl(address) { window.open(address, '_blank', 'noopener'); },
    setPickerRange(first, last) {
      Object.assign(range, { first, last });  // before the pickers are drawn
    },
    now() {
      const t = new Date();
      return toDateTime({ y: t.getFullYear(), mo: t.getMonth() + 1, d: t.getDate(),
        h: t.getHours(), mi: t.getMinutes(), s: t.getSeconds() });
    },

    /** What waits until the window is drawn: the keyboard for the first
     *  control (a focus lays the page out at once), the date pickers' calendars. */
    finish() {
      if (focusAtOpen) focusAtOpen.focus();
      focusAtOpen = null;
      for (const picker of pickers.values()) picker.makeCalendar();
    },

    focusFirst() {
      focusAtOpen = focusOrder.filter(Boolean)[0] || null;
    },

    // Tab walks the controls in their focus order and wraps round, as in the window.
    wrapFocus(event) {
      if (event.key !== 'Tab' || document.getElementById('MessageBox').open) return;
      const order = focusOrder.filter(Boolean);
      const at = order.indexOf(document.activeElement);
      if (at < 0) return;
      const next = order[(at + (event.shiftKey ? -1 : 1) + order.length) % order.length];
      next.focus();
      event.preventDefault();
    },
  };
}

prepareFields();
const view = makeView(document.getElementById('Window'));
document.addEventListener('keydown', (event) => view.wrapFocus(event));
document.getElementById('MessageBoxOk').addEventListener('click', () => document.getElementById('MessageBox').close());
createDaxiePage({
  view,
  instantiateWasm(imports, done) {
    // Compiled and instantiated at once, while the page is read: the window
    // is built before the browser draws anything, so that its first frame
    // already shows the texts. (The module is small enough for a
    // synchronous compilation, which compiles each function on its first call.)
    // A browser that compiles no module of this size on its page's thread
    // (older ones refuse more than 4 KB) compiles it in the background.
    const text = document.getElementById('DaxieWasm').textContent;
    const bytes = Uint8Array.fromBase64 ? Uint8Array.fromBase64(text) : Uint8Array.from(atob(text), (c) => c.charCodeAt(0));
    let wasm = null;
    try {
      wasm = new WebAssembly.Module(bytes);
    } catch {
      WebAssembly.instantiate(bytes, imports).then((result) => done(result.instance, result.module));
      return {};
    }
    done(new WebAssembly.Instance(wasm, imports), wasm);
    return {};
  },
}).then((module) => {
  view.attach(module);
  module._PageBuild();
  // The rest once the window is drawn: after its frame, before the next.
  requestAnimationFrame(() => setTimeout(() => {
    view.finish();
    document.getElementById('Window').dataset.ready = 'true';
  }));
});
