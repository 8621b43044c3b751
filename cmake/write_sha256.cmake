# The SHA-256 of FILE, in lower-case hex, written to OUT: the digest a
# program checks before it starts the file.
file(SHA256 "${FILE}" digest)
get_filename_component(folder "${OUT}" DIRECTORY)
file(MAKE_DIRECTORY "${folder}")
file(WRITE "${OUT}" "${digest}\n")
