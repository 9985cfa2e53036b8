// The package's types as a TypeScript program uses them, checked with tsc
// --strict (web/npm/CMakeLists.txt): every call as the README shows it, and
// the misuses the types must refuse, each marked @ts-expect-error so that a
// type that lets one through fails the check.
import cndigits, { Figure, load, ReadError, Reading } from 'cndigits';

export async function uses(): Promise<void> {
  const cn = await load();
  const figure: Figure = 2012n;
  const texts: string[] = [
    cn.amount('1234.56'),
    cn.amount('0.995', { round: true }),
    cn.amount('107000', { guarded: true }),
    cn.amount('1234.56', { script: 'traditional' }),
    cn.number(figure, { liang: true, shortTens: true, case: 'lower' }),
    cn.digits('3.14', { script: 'traditional' }),
    cn.date('2012-10-28', { style: 'bank', year: 'whole' }),
    cn.date('2012-10-28', { case: 'lower' }),
    cn.time('12:30:45', { style: 2 }),
    cn.time('12:30', { style: '1', script: 'traditional' }),
  ];
  const reading: Reading = cn.read('壹拾叁点伍', { as: 'decimal' });
  if (reading.kind === 'number') {
    const whole: bigint = reading.value;
    texts.push(whole.toString());
  } else {
    const shown: string = reading.value;
    texts.push(shown);
  }
  const accepted = cn.read('壹兆', { lenient: true });
  texts.push(String(cn.read('壹兆', { script: 'traditional' }).value), String(cn.check('1', '壹元整', { script: 'traditional' })));
  if (accepted.caution !== null) texts.push(`${accepted.caution.position}: ${accepted.caution.reason}`);
  const same: boolean = cn.check('110000', '拾壹万元整', { lenient: true }) && cn.check(10n, '壹拾元整');
  try {
    cn.read('壹兆');
  } catch (error) {
    if (error instanceof ReadError) {
      const where: number = error.position;
      const caution: boolean = error.caution;
      const kind: Reading['kind'] | undefined = error.kind;
      const value: bigint | string | undefined = error.value;
      texts.push(`${where} ${caution} ${kind} ${String(value)} ${error.reason} ${error.field} ${error.same} ${same}`);
    }
  }
  const again: typeof load = cndigits.load;
  texts.push(String(again === load));

  // @ts-expect-error a double cannot hold every amount: never a figure
  cn.amount(12.5);
  // @ts-expect-error no such kind
  cn.read('壹', { as: 'money' });
  // @ts-expect-error lenient is a flag
  cn.check('1', '壹元整', { lenient: 'yes' });
  // @ts-expect-error no such script
  cn.read('壹', { script: 'hongkong' });
  // @ts-expect-error round is amount's
  cn.check('1', '壹元整', { round: true });
  // @ts-expect-error no such style
  cn.date('2012-10-28', { style: 'cheque' });
  // @ts-expect-error time styles are 1 and 2
  cn.time('12:30', { style: 3 });
}
