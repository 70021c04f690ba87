// platform/tests/CryptoTest.cpp: the crypto through OpenSSL, against published vectors.
#include "CryptoTestCases.h"
