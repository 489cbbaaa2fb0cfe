#pragma once

#include <QString>
#include <cups/cups.h>
#include <cups/pwg.h>

// The few CUPS calls Qt does not offer. libcups is resolved when one is first needed (a print,
// a PDF's paper), not linked: linking it would load it and all it needs at every start.
// A call that could not be resolved is null.
struct CupsCalls
{
    decltype(&httpConnect2) connect = nullptr;
    decltype(&httpClose) close = nullptr;
    decltype(&cupsServer) server = nullptr;
    decltype(&ippPort) port = nullptr;
    decltype(&cupsEncryption) encryption = nullptr;
    decltype(&cupsLastError) lastError = nullptr;
    decltype(&cupsLastErrorString) lastErrorString = nullptr;
    decltype(&cupsGetNamedDest) getNamedDest = nullptr;
    decltype(&cupsFreeDests) freeDests = nullptr;
    decltype(&cupsGetOption) getOption = nullptr;
    decltype(&cupsCopyDestInfo) copyDestInfo = nullptr;
    decltype(&cupsFreeDestInfo) freeDestInfo = nullptr;
    decltype(&cupsFindDestDefault) findDestDefault = nullptr;
    decltype(&ippGetString) ippString = nullptr;
    decltype(&ippGetInteger) ippInteger = nullptr;
    decltype(&ippGetCollection) ippCollection = nullptr;
    decltype(&ippFindAttribute) ippFind = nullptr;
    decltype(&cupsGetDestMediaByName) mediaByName = nullptr;
    decltype(&pwgMediaForPWG) mediaForPwg = nullptr;
    decltype(&pwgMediaForPPD) mediaForPpd = nullptr;
};

const CupsCalls &cups();

// A connection to the print service, or null when it does not answer in time. A local service
// answers within a few milliseconds; the wait blocks the window, so it is kept short there.
http_t *connectToPrintService();
// Whether the print service answers at all; without it every printer looks uninstalled.
bool printServiceRunning();

// The answer CUPS gave to the last request, which Qt does not look at; empty when it was taken.
QString lastCupsError();
