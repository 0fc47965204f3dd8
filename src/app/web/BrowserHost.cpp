#include "app/web/BrowserHost.h"

#include <cstdlib>
#include <string>
#include <vector>

#include "frontend/web/PageBridge.h"
#include "host/AndroidHelper.h"
#include "host/StandInVideo.h"
#include "platform/storage/JsonRecord.h"

namespace zp {

void BrowserHost::Call(std::string_view method, std::span<const std::string_view> args) {
    if (method == "Shake") {
        page::Vibrate(args.empty() ? 0 : std::atoi(std::string(args[0]).c_str()));
        return;
    }
    page::Analytics(std::string(method), Json(std::vector<std::string>(args.begin(), args.end())).dump());
    // A rewarded video plays the game's stand-in, as on the development
    // host; a splash or an interstitial has nothing to show and is granted
    // as it is asked.
    if (method == "showRwAd" && StandInVideo::Play()) return;
    if (method.rfind("show", 0) == 0 && AndroidHelper::Instance) AndroidHelper::Instance->Receive("AdCompleteCallback");
}

}  // namespace zp
