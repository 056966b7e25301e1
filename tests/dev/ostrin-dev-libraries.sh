#!/usr/bin/env bash
# The harness loads the PDF reader (poppler and the libraries it brings:
# NSS, fontconfig, freetype, image codecs, colour management) only when a
# PDF is read: a subcommand that reads none never loads them, and reading a
# PDF still works. Likewise libcurl (and its TLS, Kerberos, LDAP, SSH …)
# comes in only with a request to a server: not for help, nor for a request
# answered by code, but for a run that asks a model server.
set -uo pipefail
harness="$1"
failures=0
home="$(mktemp -d)"
trap 'rm -rf "$home"' EXIT
export TZ=UTC
export DBUS_SESSION_BUS_ADDRESS="unix:path=$home/no-bus"
mkdir -p "$home/Documents" "$home/Desktop" "$home/Downloads"
stream='BT /F1 12 Tf 72 700 Td (Invoice for March) Tj ET'
printf '%%PDF-1.4\n1 0 obj\n<< /Type /Catalog /Pages 2 0 R >>\nendobj\n2 0 obj\n<< /Type /Pages /Kids [3 0 R] /Count 1 >>\nendobj\n3 0 obj\n<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Contents 4 0 R /Resources << /Font << /F1 5 0 R >> >> >>\nendobj\n4 0 obj\n<< /Length %d >>\nstream\n%s\nendstream\nendobj\n5 0 obj\n<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>\nendobj\ntrailer\n<< /Size 6 /Root 1 0 R >>\n%%%%EOF\n' \
  "${#stream}" "$stream" > "$home/Documents/march.pdf"

loaded() {  # loaded <arguments...>: the shared objects the run loaded, one a line
  LD_DEBUG=libs "$harness" "$@" 2>&1 >/dev/null | sed -n 's/.*calling init: //p'
}

heavy='poppler|nss3|fontconfig|freetype|tiff|openjp2|lcms2'
if loaded help | grep -Eq "$heavy"; then
  echo "help loaded: $(loaded help | grep -E "$heavy" | tr '\n' ' ')"
  failures=$((failures + 1))
fi
network='libcurl|gnutls|krb5|ldap|ssh2|nghttp2'
for request in "help" "run --home $home what is 12 times 7"; do
  # shellcheck disable=SC2086 # the words are the arguments
  if loaded $request | grep -Eq "$network"; then
    echo "$request loaded: $(loaded $request | grep -E "$network" | tr '\n' ' ')"
    failures=$((failures + 1))
  fi
done
# Nothing listens on the discard port, so the model counts as unavailable,
# but asking for it needs libcurl.
asking="$(loaded run --home "$home" --model-server 127.0.0.1:9 write a haiku about folders)"
if ! grep -q libcurl <<<"$asking"; then
  echo "asking a model server did not load libcurl"
  failures=$((failures + 1))
fi
reading="$(loaded tool read_file --home "$home" --args '{"path":"Documents/march.pdf"}')"
if ! grep -q poppler <<<"$reading"; then
  echo "reading a PDF did not load the PDF reader"
  failures=$((failures + 1))
fi
out="$("$harness" tool read_file --home "$home" --args '{"path":"Documents/march.pdf"}' 2>/dev/null)"
if [[ "$out" != *'"digest":"Read Documents/march.pdf: PDF, 1 page, 17 characters."'* ]]; then
  echo "read_file of a PDF: [$out]"
  failures=$((failures + 1))
fi
[[ $failures -eq 0 ]]
