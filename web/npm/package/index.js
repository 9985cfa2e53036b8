'use strict';
// cndigits: Chinese financial numerals (零壹贰叁肆伍陆柒捌玖 拾佰仟万亿兆, 元角分整)
// written and read back by daxie's converter, compiled to WebAssembly.
//
//   require('cndigits').load().then((cn) => cn.amount('1234.56'));  // '壹仟贰佰叁拾肆元伍角陆分'
//
// Values go in as the figure text the command-line tool cndigits takes
// (whole numbers and amounts as decimal strings or BigInt, never a double);
// a figure that does not read, or a value that cannot be written, throws a
// ReadError with the 1-based character where it goes wrong and why. A value
// that reads but may be meant otherwise (a caution) throws one too, with
// caution true, unless the call is told to accept it: { round: true } for an
// amount's fraction of a fen, { lenient: true } for read's and check's.

const createCnDigits = require('./cndigits_wasm.js');

class ReadError extends Error {
  constructor(position, reason, caution = false) {
    super(`position ${position}: ${caution ? 'caution: ' : ''}${reason}`);
    this.name = 'ReadError';
    this.position = position;
    this.reason = reason;
    this.caution = caution;
  }
}

/** Throws a ReadError for an answer "\x01POSITION\x01REASON"; the answer otherwise. */
function unlessFailed(got) {
  if (got.charCodeAt(0) !== 1) return got;
  const second = got.indexOf('\x01', 1);
  throw new ReadError(Number(got.slice(1, second)), got.slice(second + 1));
}

/** The text written, or a ReadError. A text written with a caution (an amount's
 *  fraction of a fen, rounded) throws a ReadError with caution true and the text:
 *  never a plain answer. */
function answer(got) {
  const text = unlessFailed(got);
  const mark = text.indexOf('\x02');
  if (mark < 0) return text;
  const [position, reason] = text.slice(mark + 1).split('\x02');
  const error = new ReadError(Number(position), reason, true);
  error.text = text.slice(0, mark);
  throw error;
}

function options(given, allowed, what) {
  if (given === undefined || given === null) return {};
  if (typeof given !== 'object') throw new TypeError(`${what}: options must be an object`);
  for (const key of Object.keys(given)) {
    if (!allowed.includes(key)) {
      throw new TypeError(`${what}: unknown option '${key}'` +
        (allowed.length ? ` (${allowed.join(', ')})` : ''));
    }
  }
  return given;
}

function flag(value, name, what) {
  if (value === undefined) return false;
  if (typeof value !== 'boolean') throw new TypeError(`${what}: option ${name} must be true or false`);
  return value;
}

/** A whole number or an amount: a decimal string or a BigInt; never a double. */
function figure(value, what) {
  if (typeof value === 'string') return value;
  if (typeof value === 'bigint') return value.toString();
  throw new TypeError(`${what}: the value must be a decimal string or a BigInt, not ${typeof value}` +
    (typeof value === 'number' ? ' (a double cannot hold every amount exactly)' : ''));
}

function text(value, what) {
  if (typeof value !== 'string') throw new TypeError(`${what}: the value must be a string, not ${typeof value}`);
  return value;
}

const kinds = ['number', 'amount', 'date', 'time', 'decimal'];

/** The characters: script 'simplified' (default) or 'traditional', case 'upper' (default) or 'lower'. */
function forms(o, what, lowerAllowed = true) {
  const script = o.script === undefined ? 'simplified' : o.script;
  const kase = o.case === undefined ? 'upper' : o.case;
  if (script !== 'simplified' && script !== 'traditional') {
    throw new TypeError(`${what}: unknown script '${script}' (simplified, traditional)`);
  }
  if (kase !== 'upper' && kase !== 'lower') throw new TypeError(`${what}: unknown case '${kase}' (upper, lower)`);
  if (kase === 'lower' && !lowerAllowed) throw new TypeError(`${what}: money is written in upper case only`);
  return (script === 'traditional' ? 4 : 0) | (kase === 'lower' ? 8 : 0);
}
const utf8 = new TextEncoder();

/** The calls of the WebAssembly module over its in and out buffers: a value is
 *  written into CnIn as UTF-8, one function runs, the answer is read from CnOut. */
function calls(module) {
  const inAt = module._cn_in();
  const outAt = module._cn_out();
  const inSize = module._cn_in_size();

  /** Writes text at CnIn + at; the number of bytes. ASCII, the common case, byte by byte. */
  function put(text, at) {
    if (text.length * 3 > inSize - at) throw new ReadError(1, 'the text is too long');
    const heap = module.HEAPU8;
    let p = inAt + at;
    for (let i = 0; i < text.length; i += 1) {
      const c = text.charCodeAt(i);
      if (c >= 0x80) return p - inAt - at + utf8.encodeInto(text.slice(i), heap.subarray(p, inAt + inSize)).written;
      heap[p] = c;
      p += 1;
    }
    return p - inAt - at;
  }

  /** The answer of the given length in CnOut, decoded from UTF-8. */
  function take(length) {
    const heap = module.HEAPU8;
    let out = '';
    for (let p = outAt, end = outAt + length; p < end;) {
      const b = heap[p];
      let c;
      if (b < 0x80) {
        c = b;
        p += 1;
      } else if (b < 0xE0) {
        c = ((b & 0x1F) << 6) | (heap[p + 1] & 0x3F);
        p += 2;
      } else if (b < 0xF0) {
        c = ((b & 0x0F) << 12) | ((heap[p + 1] & 0x3F) << 6) | (heap[p + 2] & 0x3F);
        p += 3;
      } else {
        c = ((b & 0x07) << 18) | ((heap[p + 1] & 0x3F) << 12) | ((heap[p + 2] & 0x3F) << 6) | (heap[p + 3] & 0x3F);
        p += 4;
      }
      out += String.fromCodePoint(c);
    }
    return out;
  }

  return {
    number: (figure, flags) => take(module._cn_number(put(figure, 0), flags)),
    digits: (value, flags) => take(module._cn_digits(put(value, 0), flags)),
    date: (figure, bank, year, flags) => take(module._cn_date(put(figure, 0), bank ? 1 : 0, year, flags)),
    time: (figure, style2, flags) => take(module._cn_time(put(figure, 0), style2 ? 1 : 0, flags)),
    amount: (figure, flags) => take(module._cn_amount(put(figure, 0), flags)),
    read: (value, as) => {
      const length = put(value, 0);
      return take(module._cn_read(length, put(as, length)));
    },
    check: (amount, value) => {
      const length = put(amount, 0);
      return take(module._cn_check(length, put(value, length)));
    },
  };
}

function api(module) {
  const cn = calls(module);
  return Object.freeze({
    /** 2012 -> 贰仟零壹拾贰; options liang (两仟 for 2000..2999), shortTens (拾 for 10). */
    number(value, opts) {
      const o = options(opts, ['liang', 'shortTens', 'script', 'case'], 'number');
      const flags = (flag(o.liang, 'liang', 'number') ? 1 : 0) | (flag(o.shortTens, 'shortTens', 'number') ? 2 : 0) |
        forms(o, 'number');
      return answer(cn.number(figure(value, 'number'), flags));
    },
    /** '3.14' -> 叁点壹肆: one numeral per digit or point. */
    digits(value, opts) {
      const o = options(opts, ['script', 'case'], 'digits');
      return answer(cn.digits(text(value, 'digits'), forms(o, 'digits')));
    },
    /** 'YYYY-MM-DD' in style 'normal' (the default) or 'bank'; year 'whole' or 'digits'
     *  (by default whole in the normal style, digit by digit in the bank style). */
    date(value, opts) {
      const o = options(opts, ['style', 'year', 'script', 'case'], 'date');
      const style = o.style === undefined ? 'normal' : o.style;
      if (style !== 'normal' && style !== 'bank') throw new TypeError(`date: unknown style '${style}' (normal, bank)`);
      const year = o.year === undefined ? 0 : o.year === 'whole' ? 1 : o.year === 'digits' ? 2 : -1;
      if (year < 0) throw new TypeError(`date: unknown year '${o.year}' (whole, digits)`);
      if (style === 'bank' && o.case === 'lower') throw new TypeError('date: the bank style is written in upper case only');
      return answer(cn.date(text(value, 'date'), style === 'bank', year, forms(o, 'date')));
    },
    /** 'HH:MM:SS' or 'HH:MM' in style 1 (拾贰时叁拾分肆拾伍秒) or 2 (十二点三十分四十五秒). */
    time(value, opts) {
      const o = options(opts, ['style', 'script', 'case'], 'time');
      const style = o.style === undefined ? 1 : o.style;
      if (style !== 1 && style !== 2 && style !== '1' && style !== '2') {
        throw new TypeError(`time: unknown style '${style}' (1, 2)`);
      }
      const flags = forms(o, 'time');
      if (Number(style) === 2 && flags !== 0) throw new TypeError('time: style 2 has its own characters; script and case are for style 1');
      return answer(cn.time(text(value, 'time'), Number(style) === 2, flags));
    },
    /** '1234.56' (up to four decimals, exactly) -> 壹仟贰佰叁拾肆元伍角陆分; option guarded:
     *  every 零 the cheque rules allow ('107000' -> 壹拾万零柒仟元整). A fraction of a fen
     *  ('0.995') throws a caution with the rounded text, unless round is true. */
    amount(value, opts) {
      const o = options(opts, ['guarded', 'script', 'case', 'round'], 'amount');
      const flags = forms(o, 'amount', false) | (flag(o.guarded, 'guarded', 'amount') ? 16 : 0);
      if ((flags & 4) && (flags & 16)) throw new TypeError('amount: the guarded style is written in simplified characters only');
      if (!flag(o.round, 'round', 'amount')) return answer(cn.amount(figure(value, 'amount'), flags));
      try {
        return answer(cn.amount(figure(value, 'amount'), flags));
      } catch (error) {
        if (error instanceof ReadError && error.caution) return error.text;  // rounded to the fen, as asked
        throw error;
      }
    },
    /** Reads a text back: { kind, value, caution }; value a BigInt (number), or the
     *  figure text '10.00', '2012-10-28', '12:30:45'. A text that reads with a caution
     *  (壹兆, a bare 拾 in an amount) throws a ReadError with caution true and the kind and
     *  value read; with { lenient: true } it gives them, caution { position, reason }. */
    read(value, opts) {
      const o = options(opts, ['as', 'lenient'], 'read');
      if (o.as !== undefined && !kinds.includes(o.as)) {
        throw new TypeError(`read: unknown kind '${o.as}' (${kinds.join(', ')})`);
      }
      const lenient = flag(o.lenient, 'lenient', 'read');
      const parts = unlessFailed(cn.read(text(value, 'read'), o.as === undefined ? '' : o.as)).split('\x02');
      const kind = parts[0];
      const reading = {
        kind,
        value: kind === 'number' ? BigInt(parts[1]) : parts[1],
        caution: parts.length > 2 ? { position: Number(parts[2]), reason: parts[3] } : null,
      };
      if (reading.caution && !lenient) {
        const error = new ReadError(reading.caution.position, reading.caution.reason, true);
        error.kind = reading.kind;
        error.value = reading.value;
        throw error;
      }
      return reading;
    },
    /** Whether text reads as amount, both to the fen. A text that does not read, or an
     *  amount that is no figure, throws a ReadError whose field says which ('text', 'amount').
     *  A text that reads as the amount but with a caution (a bare 拾) throws a ReadError with
     *  caution and same true: a caution never passes as a plain yes, unless { lenient: true }.
     *  Another amount is false, caution or not, as the command line's status 1. */
    check(amount, value, opts) {
      if (arguments.length !== 2 && arguments.length !== 3) throw new TypeError('check takes an amount and a text');
      const lenient = flag(options(opts, ['lenient'], 'check').lenient, 'lenient', 'check');
      const got = cn.check(figure(amount, 'check'), text(value, 'check'));
      if (got.charCodeAt(0) === 1) {
        const field = got.slice(1, got.indexOf('\x01', 1));
        try {
          unlessFailed(got.slice(field.length + 1));
        } catch (error) {
          error.field = field;
          throw error;
        }
      }
      const [same, position, reason] = got.split('\x02');
      if (position !== undefined && same === '1' && !lenient) {
        const error = new ReadError(Number(position), reason, true);
        error.field = 'text';
        error.same = same === '1';
        throw error;
      }
      return same === '1';
    },
  });
}

let loading = null;

/** The converter, once its WebAssembly is compiled (once per process). */
function load() {
  if (!loading) loading = createCnDigits().then(api);
  return loading;
}

module.exports = { load, ReadError };
