#pragma once
// A fresh P-256 key and a self-signed certificate for the loopback names,
// valid from an hour ago for 30 days.
#include <openssl/evp.h>
#include <openssl/x509.h>

#include <memory>
#include <string>

namespace download_server {

struct Credentials {
  struct KeyFree {
    void operator()(EVP_PKEY* owned) const { EVP_PKEY_free(owned); }
  };
  struct CertificateFree {
    void operator()(X509* owned) const { X509_free(owned); }
  };
  std::unique_ptr<EVP_PKEY, KeyFree> key;
  std::unique_ptr<X509, CertificateFree> certificate;
  std::string certificate_pem;
};

bool MakeCredentials(Credentials* out, std::string* error);

}  // namespace download_server
