#pragma once

#include <QByteArrayView>

namespace tirlo {

/// A certificate for 127.0.0.1 that signs itself, and its key: made for the tests, of no worth
/// anywhere else.
constexpr QByteArrayView loopbackCertificate = R"(-----BEGIN CERTIFICATE-----
MIIBkDCCATagAwIBAgIUAf/lbB5oCrIOuHbgeDjU6rcbbdIwCgYIKoZIzj0EAwIw
FDESMBAGA1UEAwwJMTI3LjAuMC4xMCAXDTI2MTEyNDE4NTAzOVoYDzIxMjYxMDMx
MTg1MDM5WjAUMRIwEAYDVQQDDAkxMjcuMC4wLjEwWTATBgcqhkjOPQIBBggqhkjO
PQMBBwNCAATcj1YKaq09ML4m6JTX64jiodtVInLEYVrHv7JyinocidkgkIoyrzOW
JPwtBztC2oKrUBivw1abZw1eGNuYVj4No2QwYjAdBgNVHQ4EFgQUcV4W6jNviaxJ
DEn1cNSIrBRellQwHwYDVR0jBBgwFoAUcV4W6jNviaxJDEn1cNSIrBRellQwDwYD
VR0TAQH/BAUwAwEB/zAPBgNVHREECDAGhwR/AAABMAoGCCqGSM49BAMCA0gAMEUC
IChr3+j5N4ZxU5xSjphINKd9ESHV2iNHpjT9Oi7aGG3CAiEAzHn/TpiXXhSv1hGg
u2vwCqAJRfEYk9LHmJ7FhOHhuP8=
-----END CERTIFICATE-----
)";
constexpr QByteArrayView loopbackKey = R"(-----BEGIN PRIVATE KEY-----
MIGHAgEAMBMGByqGSM49AgEGCCqGSM49AwEHBG0wawIBAQQgcHpA5VYBFv+AUshM
eImLOW/++JUy1YSZvCD/NyInzR+hRANCAATcj1YKaq09ML4m6JTX64jiodtVInLE
YVrHv7JyinocidkgkIoyrzOWJPwtBztC2oKrUBivw1abZw1eGNuYVj4N
-----END PRIVATE KEY-----
)";

} // namespace tirlo
