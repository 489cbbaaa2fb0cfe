#pragma once

#include "canvas/Printer.h"

#include <memory>

// The system's default printer of the moment of the first document, kept from then on.
std::unique_ptr<Printer> makeSystemPrinter();
