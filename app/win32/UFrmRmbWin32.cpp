#include "UFrmRmbWin32.h"

#include "UApplicationWin32.h"
#include "UCommon.h"

namespace {

// Every character the logic writes into the fields and lines: the numerals and
// the money words, and the words of its messages.
constexpr std::wstring_view kFieldCharacters =
    L"零壹贰叁肆伍陆柒捌玖拾佰仟万亿兆元角分整负注意无法识别第个字金额没写完小数点后面有数字最多四位超出范围"
    L"不是里的大写能读文连在一起少了数位次序对前只一到后再“”：，、从起足已四舍五入与小相符读作";

constexpr TFormDescription kFrmRmb{L"TFrmRmb",         FrmRmbCaption,  FrmRmbClientWidth,
                                   FrmRmbClientHeight, FrmRmbControls, kFieldCharacters};

}  // namespace

TFrmRmb::TFrmRmb() : TFormWin32(kFrmRmb) {}

TFrmRmb::~TFrmRmb() { ReleaseWindow(); }  // before the logic goes

void TFrmRmb::CopyToClipboard(const std::string& Text) { TCommon::CopyToClipboard(Text); }

void TFrmRmb::ShowErrorBox(std::u16string_view Text) { ShowErrorText(Text); }

void TFrmRmb::OpenUrl(const std::string& Address) { TCommon::OpenUrl(Address); }
