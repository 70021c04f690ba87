// platform/win32/tests/Win32CryptoTest.cpp: the crypto through CNG, against the same vectors as OpenSSL.
#include "platform/tests/CryptoTestCases.h"
