// Types of the npm package cndigits.

/** A whole number or an amount: a decimal string or a BigInt, never a double. */
export type Figure = string | bigint;

/** A figure that does not read, a value that cannot be written or a text that does not read. */
export class ReadError extends Error {
  /** 1-based character where the figure or text goes wrong. */
  readonly position: number;
  /** Why, as a short English sentence. */
  readonly reason: string;
  /** True for a caution, not an error: a text read with one (read, check), or an
   *  amount's fraction of a fen rounded (then text holds what was written). */
  readonly caution: boolean;
  /** Set on an amount's caution: the text written, to the fen. */
  text?: string;
  /** Set on read's caution: what the text read as. */
  kind?: Reading['kind'];
  value?: bigint | string;
  /** Set by check: which of its two arguments is at fault. */
  field?: 'amount' | 'text';
  /** Set by a batch call: the place of the value in the batch. */
  index?: number;
  /** Set by check on a caution: the text's amount is the amount given (always true). */
  same?: boolean;
}

export interface Forms {
  /** 'traditional': 貳參陸萬億, 兆 10^12 and 京 10^16. Default 'simplified'. */
  script?: 'simplified' | 'traditional';
  /** 'lower': everyday numerals 一二三 with 十百千 (not for money or the bank style). Default 'upper'. */
  case?: 'upper' | 'lower';
}

export interface NumberOptions extends Forms {
  /** 2000..2999 in magnitude begin with 两 instead of 贰. */
  liang?: boolean;
  /** A 1 in a tens place after a 0 (or at the front) is not written: 10 gives 拾. */
  shortTens?: boolean;
}

export interface DateOptions extends Forms {
  /** 'bank' puts 零 before months 1, 2, 10 and days 1-9, 10, 20, 30. Default 'normal'. */
  style?: 'normal' | 'bank';
  /** Default: 'digits' in the bank style and in lower case (二〇一二年), 'whole' otherwise. */
  year?: 'whole' | 'digits';
}

export interface TimeOptions extends Forms {
  /** 1: 拾贰时叁拾分肆拾伍秒 (default); 2: 十二点三十分四十五秒. */
  style?: 1 | 2 | '1' | '2';
}

export interface Caution {
  position: number;
  reason: string;
}

export interface ReadOptions {
  /** What the text is read as; by default what its marks say. */
  as?: 'number' | 'amount' | 'date' | 'time' | 'decimal';
  /** true: a text read with a caution gives its reading, the caution in it, instead of throwing. */
  lenient?: boolean;
  /** 'traditional': the units as traditional texts write them (兆 10^12), whatever the characters. */
  script?: 'simplified' | 'traditional';
}

export type Reading =
  | { kind: 'number'; value: bigint; caution: Caution | null }
  | { kind: 'amount' | 'date' | 'time' | 'decimal'; value: string; caution: Caution | null };

export interface CnDigits {
  number(value: Figure, options?: NumberOptions): string;
  digits(value: string, options?: Forms): string;
  date(value: string, options?: DateOptions): string;
  time(value: string, options?: TimeOptions): string;
  amount(value: Figure, options?: { guarded?: boolean; script?: 'simplified' | 'traditional'; round?: boolean }): string;
  /** Throws a ReadError with caution true for a text read with one, unless lenient. */
  read(text: string, options?: ReadOptions): Reading;
  /** Throws a ReadError with caution and same true for the amount read with a caution, unless lenient. */
  check(amount: Figure, text: string, options?: { lenient?: boolean; script?: 'simplified' | 'traditional' }): boolean;
  /** Each value as number() writes it; onError 'empty' gives '' for a value that would throw. */
  numbers(values: Iterable<Figure>, options?: NumberOptions & BatchOptions): string[];
  amounts(
    values: Iterable<Figure>,
    options?: { guarded?: boolean; script?: 'simplified' | 'traditional'; round?: boolean } & BatchOptions,
  ): string[];
  dates(values: Iterable<string>, options?: DateOptions & BatchOptions): string[];
  times(values: Iterable<string>, options?: TimeOptions & BatchOptions): string[];
}

export interface BatchOptions {
  /** 'throw' (default): the first value that would throw in its single call throws that
   *  error, with index set; 'empty': such a value gives ''. */
  onError?: 'throw' | 'empty';
}

/** The converter, once its WebAssembly is compiled. */
export function load(): Promise<CnDigits>;

declare const cndigits: { load: typeof load; ReadError: typeof ReadError };
export default cndigits;
