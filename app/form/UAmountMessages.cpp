#include "UAmountMessages.h"

namespace {

struct TReason {
  std::string_view English;  // found in the English reason
  const char* Chinese;
};

// The figures' reasons (TCnFigures), by the words that begin them.
constexpr TReason kFigureReasons[] = {
    {"an amount is digits", "金额只写数字和小数点，如 1,234.56"},
    {"digits are grouped by threes", "千位分隔要三位一组，如 1,234,567.89"},
    {"a grouped figure never begins with 0", "以0开头的数不用千位分隔，小数写小数点，如 0.50"},
    {"no digit after the decimal point", "小数点后面没有数字"},
    {"more than four decimal places", "小数最多四位"},
    {"out of range", "金额超出范围，最大为 922337203685477.5807"},
    {"empty value", "没有金额"},
};

constexpr const char* kEndsTooEarly = "文字没写完";
constexpr const char* kBeyond = "金额超出范围";

// The reader's reasons (TCnReader), by words found in them; the first that fits.
// What the reader expected comes first: a reason that the text ends too early
// or that a character may not stand here is said by what should stand there.
constexpr TReason kReadReasons[] = {
    {"角 or 分 expected after the digit", "数字后面要写“角”或“分”"},
    {"角 or 分 expected after 元", "“元”后面只写几角几分或“整”"},
    {"(write 零)", "金额里写“零”，不写“〇”"},
    {"unknown character", "不是金额里的字"},
    {"does not decode", "不是能读的字"},
    {"everyday numeral among financial", "大写数字里混进了小写数字"},
    {"is not a financial numeral", "不是大写数字"},
    {"ends too early", kEndsTooEarly},
    {"two 零 in a row", "两个“零”连在一起"},
    {"a unit is missing", "少了数位（拾、佰、仟、万、亿）"},
    {"unit out of order", "数位的次序不对"},
    {"needs a digit before it", "前面少了数字"},
    {"needs a number before it", "前面少了数字"},
    {"takes a single digit", "前面只能有一个数字（壹到玖）"},
    {"a digit expected after", "后面少了数字"},
    {"too many digits", "数字太多"},
    {"beyond", kBeyond},
    {"元, 角 or 分", "少了“元”“角”或“分”"},
    {"整 missing", "少了“整”"},
    {"壹 missing", "前面少了“壹”"},
    {"零 missing", "这里少了“零”"},
    {"零元 may not stand", "不足一元的金额不写“零元”"},
    {"零 may not end a number", "“零”后面少了数字"},
    {"零 may not end", "“零”不能写在末尾"},
    {"零 may not stand", "这里不能写“零”"},
    {"整 after", "“分”后面不写“整”"},
    {"nothing may follow", "多余的字：金额到这里已经写完"},
    {"负 may not stand before 零", "“零”前面不写“负”"},
    {"两 may not stand", "金额里不写“两”"},
    {"may not stand", "不能写在这里"},
    {"stands only", "不能写在这里"},
    {"the text is empty", "没有文字"},
};

// The reader's cautions.
constexpr TReason kCautions[] = {
    {"兆 without", "“兆”后面没有“万亿”，按万万亿读，有的写法指万亿"},
    {"拾 without 壹", "“拾”前面少了“壹”，文字可能被改过"},
};

template <std::size_t N>
const char* ReasonOf(const TReason (&Reasons)[N], std::string_view English, bool Prefix, const char* Otherwise) {
  for (const TReason& Reason : Reasons)
    if (Prefix ? English.starts_with(Reason.English) : English.find(Reason.English) != std::string_view::npos)
      return Reason.Chinese;
  return Otherwise;
}

bool IsContinuation(char C) { return (static_cast<unsigned char>(C) & 0xC0) == 0x80; }

// The byte where 0-based character Index of Text begins; Text.size() past the end.
std::size_t ByteOf(std::string_view Text, std::size_t Index) {
  std::size_t Byte = 0;
  for (std::size_t Seen = 0; Byte < Text.size(); ++Byte)
    if (!IsContinuation(Text[Byte]) && Seen++ == Index) return Byte;
  return Text.size();
}

// The code point that begins at Byte (0xFFFD for a byte that does not decode).
char32_t CodePointAt(std::string_view Text, std::size_t Byte, std::size_t& Length) {
  const auto B = static_cast<unsigned char>(Text[Byte]);
  Length = B < 0x80 ? 1u : B >= 0xF0 ? 4u : B >= 0xE0 ? 3u : B >= 0xC0 ? 2u : 1u;
  if (Byte + Length > Text.size() || (Length == 1 && B >= 0x80)) {
    Length = 1;
    return 0xFFFD;
  }
  char32_t C = Length == 1 ? B : B & (0x7Fu >> Length);
  for (std::size_t K = 1; K < Length; ++K) {
    if (!IsContinuation(Text[Byte + K])) {
      Length = 1;
      return 0xFFFD;
    }
    C = C << 6 | (static_cast<unsigned char>(Text[Byte + K]) & 0x3F);
  }
  return C;
}

std::string Place(std::size_t Position) { return "第" + std::to_string(Position) + "个字"; }

}  // namespace

std::size_t CharacterCount(std::string_view Text) {
  std::size_t Count = 0;
  for (const char C : Text)
    if (!IsContinuation(C)) ++Count;
  return Count;
}

std::string ShownCharacter(std::string_view Text, std::size_t Index) {
  const std::size_t Byte = ByteOf(Text, Index);
  if (Byte >= Text.size()) return {};
  std::size_t Length = 0;
  CodePointAt(Text, Byte, Length);
  // An invisible character (a control, a blank other than the space, a
  // format mark) is shown by its code, a byte that does not decode by its value.
  const std::string_view Character = Text.substr(Byte, Length);
  const std::string Visible = TCnFigures::Visible(Character);
  if (Visible == Character) return "“" + std::string(Character) + "”";
  return Visible.starts_with("U+") ? Visible.substr(0, Visible.find(' ')) : Visible;
}

std::string FigureRefusal(std::string_view Figure, std::size_t Lead, const TCnFigureError& Error) {
  const char* Reason = ReasonOf(kFigureReasons, Error.Message, true, "金额写法不对");
  const std::size_t Index = CharacterCount(Figure.substr(0, std::min(Error.Offset, Figure.size())));
  if (Index >= CharacterCount(Figure)) return std::string("金额没写完：") + Reason;
  if (!Error.NamesChar && Index == 0) return Reason;
  return Place(Lead + Index + 1) + ShownCharacter(Figure, Index) + "：" + Reason;
}

std::string FigureRounding(std::string_view Figure, std::size_t Lead, const TCnFigureError& Rounding) {
  const std::size_t Index = CharacterCount(Figure.substr(0, std::min(Rounding.Offset, Figure.size())));
  return "注意：从" + Place(Lead + Index + 1) + ShownCharacter(Figure, Index) + "起不足一分，已四舍五入到分";
}

std::string ReadRefusal(std::string_view Text, std::size_t Lead, const TCnReadError& Error) {
  const char* Reason = ReasonOf(kReadReasons, Error.Message, false, "写法不对");
  std::size_t Index = Error.Position > 0 ? Error.Position - 1 : 0;
  // A simplified text reads 兆 as 万万亿, so an amount with it is always too
  // large; where it would be one with 兆 as 万亿 (as traditional texts write
  // it), the writer mostly meant that, and the answer says so at the 兆.
  constexpr std::string_view Zhao = "兆";
  if (Reason == kBeyond && Text.find(Zhao) != std::string_view::npos &&
      TCnReader::CnToCurrencyUtf8(TCnScript::Traditional, Text)) {
    Index = CharacterCount(Text.substr(0, Text.find(Zhao)));
    Reason = "“兆”按万万亿读，金额超出范围；一万亿写作“壹万亿”";
  }
  if (Index >= CharacterCount(Text)) {
    const std::string AtTheEnd = "无法识别：文字到末尾还没写完";
    return Reason == kEndsTooEarly ? AtTheEnd : AtTheEnd + "，" + Reason;
  }
  return "无法识别：" + Place(Lead + Index + 1) + ShownCharacter(Text, Index) + "：" + Reason;
}

std::string ReadCaution(std::string_view Text, std::size_t Lead, const TCnReadError& Caution) {
  const char* Reason = ReasonOf(kCautions, Caution.Message, false, "这段文字可能另有所指");
  const std::size_t Index = Caution.Position > 0 ? Caution.Position - 1 : 0;
  return "注意：" + Place(Lead + Index + 1) + ShownCharacter(Text, Index) + "：" + Reason;
}
