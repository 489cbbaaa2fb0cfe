#include "SystemPrinter.h"

std::unique_ptr<Printer> makeSystemPrinter()
{
    return nullptr;  // filled in with the print work
}
