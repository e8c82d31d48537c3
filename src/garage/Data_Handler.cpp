#include "garage/Data_Handler.h"

Data_Handler* Data_Handler::instance = nullptr;

void Data_Handler::OnEnable() {
    instance = this;
}

void Data_Handler::OnDestroy() {
    if (instance == this) instance = nullptr;
}
