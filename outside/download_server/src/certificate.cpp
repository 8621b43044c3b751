/*
 * Makes a P-256 key and a certificate signed with that same key, then stores the certificate's PEM
 * text beside both. The steps are chained through ok, so the first failure skips the later ones
 * and ends in one message. On false, out may already hold a key and an unfinished certificate.
 */
#include "certificate.h"

#include <openssl/bio.h>
#include <openssl/bn.h>
#include <openssl/pem.h>
#include <openssl/rand.h>
#include <openssl/x509v3.h>

namespace download_server {
namespace {

bool AddExtension(X509* certificate, int nid, const char* value) {
  X509V3_CTX context;
  X509V3_set_ctx_nodb(&context);
  // Issuer and subject are the same certificate because it signs itself. The "hash" key identifier
  // is computed from the subject's public key, which therefore has to be set before this runs.
  X509V3_set_ctx(&context, certificate, certificate, nullptr, nullptr, 0);
  X509_EXTENSION* extension = X509V3_EXT_conf_nid(nullptr, &context, nid, value);
  if (extension == nullptr) return false;
  // X509_add_ext stores a copy, so the extension is freed here whether or not it was added.
  const bool added = X509_add_ext(certificate, extension, -1) == 1;
  X509_EXTENSION_free(extension);
  return added;
}

}  // namespace

bool MakeCredentials(Credentials* out, std::string* error) {
  out->key.reset(EVP_EC_gen("P-256"));
  out->certificate.reset(X509_new());
  X509* certificate = out->certificate.get();
  if (!out->key || certificate == nullptr) {
    *error = "cannot make a key";
    return false;
  }
  unsigned char serial[16];
  BIGNUM* number = nullptr;
  bool ok = RAND_bytes(serial, sizeof serial) == 1;
  serial[0] &= 0x7f;  // a positive serial
  ok = ok && (number = BN_bin2bn(serial, sizeof serial, nullptr)) != nullptr &&
       BN_to_ASN1_INTEGER(number, X509_get_serialNumber(certificate)) != nullptr;
  BN_free(number);
  // Version numbers count from zero: 2 means X.509 v3, which extensions need. Both times are
  // offsets from now.
  ok = ok && X509_set_version(certificate, 2) == 1 && X509_gmtime_adj(X509_getm_notBefore(certificate), -3600) &&
       X509_gmtime_adj(X509_getm_notAfter(certificate), 30L * 24 * 3600) &&
       X509_set_pubkey(certificate, out->key.get()) == 1;
  X509_NAME* name = X509_get_subject_name(certificate);
  // The signature covers every field, so signing stays last.
  ok = ok &&
       X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC,
                                  reinterpret_cast<const unsigned char*>("kvzk2_download_server"), -1, -1, 0) == 1 &&
       X509_set_issuer_name(certificate, name) == 1 &&
       AddExtension(certificate, NID_subject_alt_name, "IP:127.0.0.1,DNS:localhost") &&
       AddExtension(certificate, NID_basic_constraints, "critical,CA:TRUE") &&
       AddExtension(certificate, NID_subject_key_identifier, "hash") &&
       X509_sign(certificate, out->key.get(), EVP_sha256()) > 0;
  BIO* pem = BIO_new(BIO_s_mem());
  ok = ok && pem != nullptr && PEM_write_bio_X509(pem, certificate) == 1;
  if (ok) {
    char* bytes = nullptr;
    const long size = BIO_get_mem_data(pem, &bytes);
    // The bytes belong to the BIO, so they are copied before it is freed.
    out->certificate_pem.assign(bytes, static_cast<std::size_t>(size));
  }
  BIO_free(pem);
  if (!ok) *error = "cannot make a certificate";
  return ok;
}

}  // namespace download_server
