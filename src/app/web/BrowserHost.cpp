#include "app/web/BrowserHost.h"

#include <cstdlib>

#include "frontend/web/PageBridge.h"
#include "host/AndroidHelper.h"
#include "platform/storage/JsonRecord.h"

namespace zp {

void BrowserHost::Call(const std::string& method, const std::vector<std::string>& args) {
    if (method == "Shake") {
        page::Vibrate(args.empty() ? 0 : std::atoi(args[0].c_str()));
        return;
    }
    page::Analytics(method, Json(args).dump());
    // No video to show: a splash, an interstitial or a rewarded video is
    // granted as it is asked.
    if (method.rfind("show", 0) == 0 && AndroidHelper::Instance) AndroidHelper::Instance->Receive("AdCompleteCallback");
}

}  // namespace zp
