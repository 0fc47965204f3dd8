#include "presentation/MaterialManager.h"

namespace zp {

MaterialManager* MaterialManager::Instance = nullptr;

}  // namespace zp
