// The ES module entry: the same converter as the CommonJS one (one instance).
import cndigits from './index.js';

export const load = cndigits.load;
export const ReadError = cndigits.ReadError;
export default cndigits;
