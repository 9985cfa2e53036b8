// The amount window's behaviour, once for every front end: TFrmRmbLogic over
// a fake view that records what the handlers ask of the window, with the real
// converter, figures and reader behind it. Run under UTF-8 and under GBK,
// where every spelled text crosses into the window as two bytes a character.
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "CnNumeralReader.h"
#include "TextEncoding.h"
#include "UCnDigitsTool.h"
#include "UFrmRmbLayout.h"
#include "UFrmRmbLogic.h"
#include "UThreadEncoding.h"

namespace {

using H = TFrmMainHandler;

std::string Utf8(std::u16string_view Text) { return WideToUtf8(Text); }

// A window without a toolkit: its fields, lines and what was asked of it.
class TFakeView final : public TFrmRmbView {
 public:
  std::map<std::string_view, std::u16string> Texts;  // every field and line, as shown
  std::vector<std::string> Steps;                    // copies, boxes, browser (UTF-8)
  bool Busy = false;

  std::string FieldText(const TControlLayout& Field) const override {
    EXPECT_EQ(Field.Kind, TControlKind::Edit) << Field.Name;
    return WideToNarrow(Text(Field.Name));
  }
  void SetFieldText(const TControlLayout& Field, const std::string& Text) override {
    EXPECT_EQ(Field.Kind, TControlKind::Edit) << Field.Name;
    Texts[Field.Name] = NarrowToWide(Text);
  }
  std::u16string EntryText(const TControlLayout& Entry) const override {
    EXPECT_EQ(Entry.Kind, TControlKind::Entry) << Entry.Name;
    return Text(Entry.Name);
  }
  void SetLineText(const TControlLayout& Line, std::u16string_view Text) override {
    EXPECT_TRUE(Line.Name == "TxtMessage" || Line.Name == "TxtReadValue") << Line.Name;
    Texts[Line.Name] = std::u16string(Text);
  }
  void CopyToClipboard(const std::string& Text) override {
    if (Busy) throw std::runtime_error("Cannot open clipboard");
    Steps.push_back("copy " + Utf8(NarrowToWide(Text)));
  }
  void ShowCopiedBox() override { Steps.push_back("copied box"); }
  void ShowErrorBox(std::u16string_view Text) override { Steps.push_back("error box " + Utf8(Text)); }
  void OpenUrl(const std::string& Address) override { Steps.push_back("open " + Utf8(NarrowToWide(Address))); }

  std::u16string Text(std::string_view Name) const {
    const auto Found = Texts.find(Name);
    return Found == Texts.end() ? std::u16string() : Found->second;
  }
  std::string Shown(std::string_view Name) const { return Utf8(Text(Name)); }
};

class FrmRmbLogic : public testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(NarrowTextHoldsNumerals()) << "a locale whose encoding lacks the numerals"; }

  // The user types Text (UTF-8) into an editable field: its change event runs.
  void Type(std::string_view Entry, std::string_view Text) {
    View.Texts[Entry] = Utf8ToWide(Text);
    Logic.Run(FrmRmbFind(Entry)->Handler);
  }

  TFakeView View;
  TFrmRmbLogic Logic{View};
};

// An amount in financial numerals read as a person reads it, to the fen:
// [负] yuan 元 then 角 and 分 digits, 零 and 整 passed over. None for anything else.
std::optional<long long> FenOf(std::string_view Utf8Text) {
  const auto Text = cnreader::DecodeUtf8(Utf8Text);
  if (!Text || Text->empty()) return std::nullopt;
  std::u32string_view Rest(*Text);
  const bool Negative = Rest.starts_with(U'负');
  if (Negative) Rest.remove_prefix(1);
  long long Fen = 0;
  if (const auto Yuan = Rest.find(U'元'); Yuan != Rest.npos) {
    const auto Whole = cnreader::ReadNumber(Rest.substr(0, Yuan));
    if (!Whole) return std::nullopt;
    Fen = *Whole * 100;
    Rest.remove_prefix(Yuan + 1);
  }
  for (std::size_t I = 0; I < Rest.size(); ++I) {
    if (Rest[I] == U'零' || Rest[I] == U'整') continue;
    const int Digit = cnreader::DigitOf(Rest[I]);
    if (Digit < 1 || I + 1 >= Rest.size()) return std::nullopt;
    if (Rest[I + 1] == U'角')
      Fen += Digit * 10;
    else if (Rest[I + 1] == U'分')
      Fen += Digit;
    else
      return std::nullopt;
    ++I;
  }
  return Negative ? -Fen : Fen;
}

// Every form the figures take, and the texts they spell: the plain one as the
// converter writes it, the guarded one with every 零 the cheque rules allow.
struct TFigureCase {
  const char* Figure;
  long long Fen;  // what both texts must read back to
  const char* Plain;
  const char* Guarded;
  const char* Message;  // TxtMessage
};

const TFigureCase kFigureCases[] = {
    {"1234.56", 123456, "壹仟贰佰叁拾肆元伍角陆分", "壹仟贰佰叁拾肆元伍角陆分", ""},
    {"1,234.56", 123456, "壹仟贰佰叁拾肆元伍角陆分", "壹仟贰佰叁拾肆元伍角陆分", ""},
    {"¥1,234.56", 123456, "壹仟贰佰叁拾肆元伍角陆分", "壹仟贰佰叁拾肆元伍角陆分", ""},
    {"￥1234.56", 123456, "壹仟贰佰叁拾肆元伍角陆分", "壹仟贰佰叁拾肆元伍角陆分", ""},
    {"人民币1234.56", 123456, "壹仟贰佰叁拾肆元伍角陆分", "壹仟贰佰叁拾肆元伍角陆分", ""},
    {"１２３４．５６", 123456, "壹仟贰佰叁拾肆元伍角陆分", "壹仟贰佰叁拾肆元伍角陆分", ""},
    {"1234.56元", 123456, "壹仟贰佰叁拾肆元伍角陆分", "壹仟贰佰叁拾肆元伍角陆分", ""},
    {"  1234.56\t", 123456, "壹仟贰佰叁拾肆元伍角陆分", "壹仟贰佰叁拾肆元伍角陆分", ""},
    {"107000", 10700000, "壹拾万柒仟元整", "壹拾万零柒仟元整", ""},
    {"10.5", 1050, "壹拾元零伍角整", "壹拾元零伍角整", ""},
    {"0.05", 5, "伍分", "伍分", ""},
    {"-5.2", -520, "负伍元贰角整", "负伍元贰角整", ""},
    {"0", 0, "零元整", "零元整", ""},
    // A third or fourth decimal: to the fen, with a caution where the fraction begins.
    {"1.2349", 123, "壹元贰角叁分", "壹元贰角叁分", "注意：从第5个字“4”起不足一分，已四舍五入到分"},
    {"0.995", 100, "壹元整", "壹元整", "注意：从第5个字“5”起不足一分，已四舍五入到分"},
    {"¥ 1.235", 124, "壹元贰角肆分", "壹元贰角肆分", "注意：从第7个字“5”起不足一分，已四舍五入到分"},
    // The longest amounts.
    {"922337203685477.58", 92233720368547758, "玖佰贰拾贰万叁仟叁佰柒拾贰亿零叁佰陆拾捌万伍仟肆佰柒拾柒元伍角捌分",
     "玖佰贰拾贰万叁仟叁佰柒拾贰亿零叁佰陆拾捌万伍仟肆佰柒拾柒元伍角捌分", ""},
    {"-922337203685477.58", -92233720368547758, "负玖佰贰拾贰万叁仟叁佰柒拾贰亿零叁佰陆拾捌万伍仟肆佰柒拾柒元伍角捌分",
     "负玖佰贰拾贰万叁仟叁佰柒拾贰亿零叁佰陆拾捌万伍仟肆佰柒拾柒元伍角捌分", ""},
};

TEST_F(FrmRmbLogic, EveryFormOfTheFiguresSpellsBothTexts) {
  for (const TFigureCase& C : kFigureCases) {
    SCOPED_TRACE(C.Figure);
    Type("TxtFigure", C.Figure);
    EXPECT_EQ(View.Shown("TxtRmb1"), C.Plain);
    EXPECT_EQ(View.Shown("TxtRmb2"), C.Guarded);
    EXPECT_EQ(View.Shown("TxtMessage"), C.Message);
    // Both texts read back to the figures' amount by a reader of our own.
    EXPECT_EQ(FenOf(View.Shown("TxtRmb1")), C.Fen);
    EXPECT_EQ(FenOf(View.Shown("TxtRmb2")), C.Fen);
  }
}

// The guarded text writes a 零 wherever a place between two digits is empty,
// the plain one only where the rules ask; both read back to the same fen.
TEST_F(FrmRmbLogic, TheGuardedTextReadsBackToTheSameAmountOverManyAmounts) {
  for (long long Fen = 0; Fen < 2000000000LL; Fen = Fen * 7 + 13) {
    const std::string Figure =
        std::to_string(Fen / 100) + "." + std::to_string(Fen / 10 % 10) + std::to_string(Fen % 10);
    SCOPED_TRACE(Figure);
    Type("TxtFigure", Figure);
    EXPECT_EQ(FenOf(View.Shown("TxtRmb1")), Fen);
    EXPECT_EQ(FenOf(View.Shown("TxtRmb2")), Fen);
    EXPECT_EQ(View.Shown("TxtMessage"), "");
  }
}

// Figures that do not read: the message says where and why, naming the
// character, and neither text is left from the figures before.
struct TRefusalCase {
  const char* Figure;
  const char* Message;
};

const TRefusalCase kRefusalCases[] = {
    {"12x", "第3个字“x”：金额只写数字和小数点，如 1,234.56"},
    {"  12x", "第5个字“x”：金额只写数字和小数点，如 1,234.56"},
    {"1２3ｘ", "第4个字“ｘ”：金额只写数字和小数点，如 1,234.56"},
    {"12 34", "第3个字“ ”：金额只写数字和小数点，如 1,234.56"},
    {"1,23.4", "第2个字“,”：千位分隔要三位一组，如 1,234,567.89"},
    {"1.", "第2个字“.”：小数点后面没有数字"},
    {"1.23456", "第7个字“6”：小数最多四位"},
    {"922337203685478", "金额超出范围，最大为 922337203685477.5807"},
    {"¥", "金额没写完：金额只写数字和小数点，如 1,234.56"},
    {"12\xC2\xA0"
     "34",
     "第3个字U+00A0：金额只写数字和小数点，如 1,234.56"},
    {"12\x1B", "第3个字U+001B：金额只写数字和小数点，如 1,234.56"},
    {"壹佰", "第1个字“壹”：金额只写数字和小数点，如 1,234.56"},
    {"0,500", "第2个字“,”：以0开头的数不用千位分隔，小数写小数点，如 0.50"},
};

TEST_F(FrmRmbLogic, FiguresThatDoNotReadSayWhereAndWhyAndLeaveNoText) {
  for (const TRefusalCase& C : kRefusalCases) {
    SCOPED_TRACE(C.Figure);
    Type("TxtFigure", "1234.56");  // a text that must not stay for the next figures
    ASSERT_NE(View.Shown("TxtRmb1"), "");
    Type("TxtFigure", C.Figure);
    EXPECT_EQ(View.Shown("TxtMessage"), C.Message);
    EXPECT_EQ(View.Shown("TxtRmb1"), "");
    EXPECT_EQ(View.Shown("TxtRmb2"), "");
    // And a copy then puts the empty field on the clipboard, never the last amount.
    View.Steps.clear();
    Logic.Run(H::BtnCopy1Click);
    EXPECT_EQ(View.Steps, (std::vector<std::string>{"copy ", "copied box"}));
  }
}

TEST_F(FrmRmbLogic, EmptyFiguresEmptyEverythingWithoutAMessage) {
  Type("TxtFigure", "12x");
  Type("TxtFigure", " ");
  EXPECT_EQ(View.Shown("TxtMessage"), "");
  EXPECT_EQ(View.Shown("TxtRmb1"), "");
  EXPECT_EQ(View.Shown("TxtRmb2"), "");
}

// A written amount read back, against the figures: the same amount, another
// one, one that reads with a caution, one that does not read.
struct TReadCase {
  const char* Figure;
  const char* Text;
  const char* Answer;  // TxtReadValue
  int ToolStatus;      // what cndigits check says of the same two
};

const TReadCase kReadCases[] = {
    {"1234.56", "壹仟贰佰叁拾肆元伍角陆分", "1234.56，与小写金额相符", CnToolOk},
    {"1234.56", "人民币壹仟贰佰叁拾肆元伍角陆分", "1234.56，与小写金额相符", CnToolOk},
    {"107000", "壹拾万零柒仟元整", "107000.00，与小写金额相符", CnToolOk},
    {"1.235", "壹元贰角肆分", "1.24，与小写金额相符", CnToolOk},  // to the fen, as spelled
    {"1234.56", "壹仟贰佰叁拾肆元伍角柒分", "1234.57，与小写金额不符", CnToolOtherAmount},
    {"1234.56", "  壹仟贰佰叁拾肆元伍角柒分 ", "1234.57，与小写金额不符", CnToolOtherAmount},
    {"110000", "拾壹万元整", "注意：第1个字“拾”：“拾”前面少了“壹”，文字可能被改过，读作 110000.00", CnToolCaution},
    {"10", "拾壹万元整", "注意：第1个字“拾”：“拾”前面少了“壹”，文字可能被改过，读作 110000.00，与小写金额不符",
     CnToolOtherAmount},
    {"1", "壹元x", "无法识别：第3个字“x”：不是金额里的字", CnToolBadValue},
    {"1", "  壹元x", "无法识别：第5个字“x”：不是金额里的字", CnToolBadValue},
    {"1", "壹元", "无法识别：文字到末尾还没写完，少了“整”", CnToolBadValue},
    {"100", "壹佰零零元整", "无法识别：第4个字“零”：两个“零”连在一起", CnToolBadValue},
    {"100", "一百元整", "无法识别：第1个字“一”：不是大写数字", CnToolBadValue},
    {"100", "壹拾佰元整", "无法识别：第3个字“佰”：前面少了数字", CnToolBadValue},
    {"100", "壹佰万佰元整", "无法识别：第4个字“佰”：前面少了数字", CnToolBadValue},
    {"1", "壹元整整", "无法识别：第4个字“整”：多余的字：金额到这里已经写完", CnToolBadValue},
    {"0.5", "零元伍角整", "无法识别：第3个字“伍”：不足一元的金额不写“零元”", CnToolBadValue},
    // What the reader expects is said once, in Chinese, at the end of the text as anywhere.
    {"1.5", "壹元伍", "无法识别：文字到末尾还没写完，数字后面要写“角”或“分”", CnToolBadValue},
    {"1.5", "壹元伍元", "无法识别：第4个字“元”：数字后面要写“角”或“分”", CnToolBadValue},
    {"1", "壹元元", "无法识别：第3个字“元”：“元”后面只写几角几分或“整”", CnToolBadValue},
    // 〇 is a year's digit; an amount writes 零, wherever the 〇 stands.
    {"2000", "贰〇〇〇元整", "无法识别：第2个字“〇”：金额里写“零”，不写“〇”", CnToolBadValue},
    {"1.05", "壹元〇伍分", "无法识别：第3个字“〇”：金额里写“零”，不写“〇”", CnToolBadValue},
    // A 零 that ends the yuan wants a digit after it; one that ends the text stands at the end.
    {"100", "壹佰零元整", "无法识别：第3个字“零”：“零”后面少了数字", CnToolBadValue},
    {"100", "壹佰元零", "无法识别：第4个字“零”：“零”不能写在末尾", CnToolBadValue},
    {"110", "壹佰拾元整", "无法识别：第3个字“拾”：前面少了“壹”", CnToolBadValue},
    // 兆 in a simplified text is 万万亿, beyond any amount: the answer points at the 兆.
    {"1000000000000", "壹兆元整", "无法识别：第2个字“兆”：“兆”按万万亿读，金额超出范围；一万亿写作“壹万亿”",
     CnToolBadValue},
    {"1", "壹仟万亿元整", "无法识别：第1个字“壹”：金额超出范围", CnToolBadValue},
    {"1", "玖仟兆元整", "无法识别：第1个字“玖”：金额超出范围", CnToolBadValue},  // too large either way
    // With traditional characters 兆 is 10^12 and reads.
    {"1200000000000", "壹兆貳仟億元整", "1200000000000.00，与小写金额相符", CnToolOk},
};

// The same two values through the tool's check, as a user runs it.
int ToolCheck(std::string_view Figure, std::string_view Text) {
  struct TStreams final : TCnToolStreams {
    bool ReadInput(std::span<char>, std::size_t& Got) override { return Got = 0, true; }
    bool WriteOutput(std::string_view) override { return true; }
    void WriteError(std::string_view) override {}
  } Streams;
  const std::string_view Args[] = {"check", Figure, Text};
  return RunCnDigitsTool(Args, Streams);
}

TEST_F(FrmRmbLogic, AWrittenAmountReadsBackAsTheToolChecksIt) {
  for (const TReadCase& C : kReadCases) {
    SCOPED_TRACE(std::string(C.Figure) + " / " + C.Text);
    Type("TxtFigure", C.Figure);
    Type("TxtRead", C.Text);
    EXPECT_EQ(View.Shown("TxtReadValue"), C.Answer);
    EXPECT_EQ(ToolCheck(C.Figure, C.Text), C.ToolStatus);
    // Each class of answer is the tool's class.
    const std::string Answer = View.Shown("TxtReadValue");
    const int Class = Answer.starts_with("无法识别：")     ? CnToolBadValue
                      : Answer.ends_with("与小写金额不符") ? CnToolOtherAmount
                      : Answer.starts_with("注意：")       ? CnToolCaution
                                                           : CnToolOk;
    EXPECT_EQ(Class, C.ToolStatus);
  }
}

// The answer follows the figures too: typed after the text, they are compared anew.
TEST_F(FrmRmbLogic, NewFiguresCompareAgainWithTheTextAlreadyThere) {
  Type("TxtRead", "壹佰元整");
  EXPECT_EQ(View.Shown("TxtReadValue"), "100.00");  // nothing to compare with yet
  Type("TxtFigure", "100");
  EXPECT_EQ(View.Shown("TxtReadValue"), "100.00，与小写金额相符");
  Type("TxtFigure", "101");
  EXPECT_EQ(View.Shown("TxtReadValue"), "100.00，与小写金额不符");
  Type("TxtFigure", "10x");
  EXPECT_EQ(View.Shown("TxtReadValue"), "100.00");
  Type("TxtRead", "");
  EXPECT_EQ(View.Shown("TxtReadValue"), "");
}

TEST_F(FrmRmbLogic, EachCopyButtonCopiesItsFieldThenShowsTheBox) {
  Type("TxtFigure", "107000");
  Logic.Run(H::BtnCopy1Click);
  Logic.Run(H::BtnCopy2Click);
  View.Busy = true;
  Logic.Run(H::BtnCopy2Click);
  const std::vector<std::string> Expected = {
      "copy 壹拾万柒仟元整",
      "copied box",
      "copy 壹拾万零柒仟元整",
      "copied box",
      "error box Cannot open clipboard.",  // a busy clipboard: no success box
  };
  EXPECT_EQ(View.Steps, Expected);
}

TEST_F(FrmRmbLogic, BothLinksOpenTheHomePageAndTheDateWindowsHandlersDoNothing) {
  for (const TControlLayout& C : FrmRmbControls)
    if (C.Link) Logic.Run(C.Handler);
  Logic.Run(H::DateTimePicker1Change);
  Logic.Run(H::BtnCopy42Click);
  const std::string Open = "open " + Utf8(HomePageUrl);
  EXPECT_EQ(View.Steps, (std::vector<std::string>{Open, Open, Open}));  // TxtHome, ImgHome, TxtDate
  EXPECT_TRUE(View.Texts.empty());
}

}  // namespace
