/*
 * Defines the shared exhaust pointer, null until an exhaust is enabled.
 */
#include "platform/vehicle/VehicleExhaust.h"

namespace platform {
VehicleExhaust* VehicleExhaust::instance = nullptr;
}
