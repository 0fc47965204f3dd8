#include "presentation/MaterialManager.h"

namespace zp {

}  // namespace zp
