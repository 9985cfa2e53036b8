#include "UFrmRmbLogic.h"

#include <optional>

#include "TextEncoding.h"
#include "UAmountMessages.h"
#include "UCnDigits.h"
#include "UCnFigures.h"
#include "UCnReader.h"
#include "UCnRules.h"

namespace {

// Text without the blanks around it (TCnFigures::Trim); Lead: the characters of blanks before it.
std::string_view Trim(std::string_view Text, std::size_t& Lead) {
  std::size_t Bytes = 0;
  const std::string_view Trimmed = TCnFigures::Trim(Text, Bytes);
  Lead = CharacterCount(Text.substr(0, Bytes));
  return Trimmed;
}

/// The amount of the figures, to the fen; none when they do not read.
struct TFigure {
  std::optional<Currency> Value;
  std::string Message;  // UTF-8: why not, or the rounding's caution; empty when they read plainly
};

TFigure ReadFigure(const std::string& Given) {
  std::size_t Lead = 0;
  const std::string_view Figure = Trim(Given, Lead);
  if (Figure.empty()) return {};
  Currency Value;
  std::optional<TCnFigureError> Rounding;
  if (const auto Bad = TCnFigures::ReadAmountAsWritten(Figure, Value, Rounding))
    return {std::nullopt, FigureRefusal(Figure, Lead, *Bad)};
  return {Value, Rounding ? FigureRounding(Figure, Lead, *Rounding) : std::string()};
}

std::int64_t Fen(Currency Value) { return cnrules::SignedFenOf(Value.Scaled()); }

}  // namespace

void TFrmRmbLogic::Run(TFrmMainHandler Handler) noexcept {
  RunHandler(FView, [this, Handler] {
    switch (Handler) {
      case TFrmMainHandler::TxtFigureChange:
        TxtFigureChange();
        break;
      case TFrmMainHandler::TxtReadChange:
        TxtReadChange();
        break;
      case TFrmMainHandler::BtnCopy1Click:
        BtnCopy1Click();
        break;
      case TFrmMainHandler::BtnCopy2Click:
        BtnCopy2Click();
        break;
      case TFrmMainHandler::TxtHomeClick:
        TxtHomeClick();
        break;
      default:  // the date window's
        break;
    }
  });
}

void TFrmRmbLogic::TxtFigureChange() {
  constexpr const TControlLayout &Figures = FrmRmbLayout("TxtFigure"), &Message = FrmRmbLayout("TxtMessage"),
                                 &Plain = FrmRmbLayout("TxtRmb1"), &Guarded = FrmRmbLayout("TxtRmb2");
  // No text of the last figures is left to be copied for these.
  FView.SetFieldText(Plain, {});
  FView.SetFieldText(Guarded, {});
  const TFigure Figure = ReadFigure(WideToUtf8(FView.EntryText(Figures)));
  FView.SetLineText(Message, Utf8ToWide(Figure.Message));
  if (Figure.Value) {
    FView.SetFieldText(Plain, TCnDigits::CurrencyToCnUpper(false, *Figure.Value));
    FView.SetFieldText(Guarded, TCnDigits::CurrencyToCnUpper(true, *Figure.Value));
  }
  TxtReadChange();  // the comparison follows the figures
}

void TFrmRmbLogic::TxtReadChange() {
  constexpr const TControlLayout &Written = FrmRmbLayout("TxtRead"), &Answer = FrmRmbLayout("TxtReadValue");
  const std::string Given = WideToUtf8(FView.EntryText(Written));
  std::size_t Lead = 0;
  const std::string_view Text = Trim(Given, Lead);
  if (Text.empty()) return FView.SetLineText(Answer, {});
  const auto Read = TCnReader::CnToCurrencyUtf8(TCnScript::Simplified, Text);
  if (!Read) return FView.SetLineText(Answer, Utf8ToWide(ReadRefusal(Text, Lead, Read.Error())));
  // Compared to the fen, as the amount is spelled; a caution is never a plain answer.
  const TFigure Figure = ReadFigure(WideToUtf8(FView.EntryText(FrmRmbLayout("TxtFigure"))));
  const std::string Value = TCnFigures::AmountText(Read.Value());
  std::string Line;
  if (Read.HasCaution())
    Line = ReadCaution(Text, Lead, Read.Caution()) + "，读作 " + Value;
  else
    Line = Value;
  if (Figure.Value && Fen(*Figure.Value) != Fen(Read.Value()))
    Line += "，与小写金额不符";
  else if (Figure.Value && !Read.HasCaution())
    Line += "，与小写金额相符";
  FView.SetLineText(Answer, Utf8ToWide(Line));
}

void TFrmRmbLogic::BtnCopy1Click() { CopyField(FView, FrmRmbLayout(FrmRmbLayout("BtnCopy1").Copies)); }
void TFrmRmbLogic::BtnCopy2Click() { CopyField(FView, FrmRmbLayout(FrmRmbLayout("BtnCopy2").Copies)); }

void TFrmRmbLogic::TxtHomeClick() { FView.OpenUrl(WideToNarrow(HomePageUrl)); }
