#!/usr/bin/env bash
# The harness loads the PDF reader (poppler and the libraries it brings:
# NSS, fontconfig, freetype, image codecs, colour management) only when a
# PDF is read: a subcommand that reads none never loads them, and reading a
# PDF still works. Likewise libcurl (and its TLS, Kerberos, LDAP, SSH …)
# comes in only with a request to a server: not for help, nor for a request
# answered by code, but for a run that asks a model server. And so do the
# libraries only some paths need, each with the first call that needs it:
# Xlib with the X11 session's windows, libsystemd with a bus, libzip with
# writing a ZIP, SQLite with the health record, expat with XML, libcrypto
# with a digest, libpng and libjpeg with a picture; one that cannot be loaded
# leaves its path as it is when what the library reaches is not there.
set -uo pipefail
harness="$1"
failures=0
home="$(mktemp -d)"
trap 'rm -rf "$home"' EXIT
export TZ=UTC
export DBUS_SESSION_BUS_ADDRESS="unix:path=$home/no-bus"
# No X11 session, unless a check sets one: in one, every run asks the window
# manager whether apps can be quit politely, and so needs Xlib.
unset DISPLAY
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
# What each library brings comes with it, so the library itself is looked for.
lazy='libX11|libxcb|libsystemd|libgcrypt|liblz4|libzstd|liblzma|libzip|libbz2|libcrypto|libsqlite3|libexpat|libpng|libjpeg'
for request in "help" "run --home $home what is 12 times 7"; do
  # shellcheck disable=SC2086 # the words are the arguments
  if loaded $request | grep -Eq "$lazy"; then
    echo "$request loaded: $(loaded $request | grep -E "$lazy" | tr '\n' ' ')"
    failures=$((failures + 1))
  fi
done
python3 - "$home/Documents/letter.docx" <<'PY'
import sys, zipfile
with zipfile.ZipFile(sys.argv[1], "w") as docx:
    docx.writestr("word/document.xml", '<w:document xmlns:w="http://schemas.openxmlformats.org/wordprocessingml/2006/main">'
                  '<w:body><w:p><w:r><w:t>Dear Ana</w:t></w:r></w:p></w:body></w:document>')
PY
zipping=(tool make_zip --home "$home" --args '{"paths":["Documents/march.pdf"],"path":"Documents/march.zip"}')
reading_docx=(tool read_file --home "$home" --args '{"path":"Documents/letter.docx"}')
windows=(run --home "$home" which apps are open)
# The soname each path loads, learnt from the path itself; none when it did
# not load the library.
sonames=()
needs() {  # needs <library> <what> <arguments...>: the path loads the library
  local library="$1" what="$2"
  shift 2
  local path
  path="$(loaded "$@" | grep -m1 "/$library\.so")"
  if [[ -z $path ]]; then
    echo "$what did not load $library"
    failures=$((failures + 1))
  else
    sonames+=("$(basename "$path")")
  fi
}
needs libzip "writing a ZIP" "${zipping[@]}"
rm -f "$home/Documents/march.zip"
needs libexpat "reading a Word document" "${reading_docx[@]}"
needs libsystemd "a reading of this machine" vitals
DISPLAY=:97 needs libX11 "listing the open apps in an X11 session" "${windows[@]}"
sandbox="$home/sandbox"
mkdir -p "$sandbox"
"$harness" sandbox prepare "$sandbox" >/dev/null
needs libsqlite3 "seeding a health record" seed-health "$sandbox/.ostrin"

# With each of those libraries made unloadable (an empty file of its name
# found first), each path fails as it does without what the library reaches,
# with the same words, and nothing crashes.
missing="$home/missing-libraries"
mkdir -p "$missing"
for soname in "${sonames[@]}"; do : >"$missing/$soname"; done
without() {  # without <arguments...>: the harness's output with none of the libraries
  LD_LIBRARY_PATH="$missing" "$harness" "$@" 2>&1
}
out="$(without "${zipping[@]}")"
status=$?
if [[ $status -ge 128 || "$out" != *"The ZIP could not be made: Can't load libzip.so"* ]]; then
  echo "make_zip without libzip ($status): [$out]"
  failures=$((failures + 1))
fi
out="$(without "${reading_docx[@]}")"
status=$?
if [[ $status -ge 128 || "$out" != *"letter.docx could not be opened as a Word document file"* ]]; then
  echo "read_file of a Word document without expat ($status): [$out]"
  failures=$((failures + 1))
fi
out="$(without vitals)"
status=$?
if [[ $status -ne 0 || "$out" != "{"* ]]; then
  echo "vitals without libsystemd ($status): [$out]"
  failures=$((failures + 1))
fi
seeded="$home/seeded-without-sqlite"
out="$(without seed-health "$seeded")"
status=$?
if [[ $status -ne 2 || "$out" != *"The made-up week could not be written into $seeded/Health."* ||
      -e $seeded/Health/record.sqlite ]]; then
  echo "seed-health without SQLite, not refused or left a record ($status): [$out]"
  failures=$((failures + 1))
fi
answer() { grep -o '"answer":"[^"]*"' | tail -1; }
out="$(DISPLAY=:97 without "${windows[@]}")"
status=$?
session="$("$harness" "${windows[@]}" 2>/dev/null | answer)"
if [[ $status -ge 128 || -z $session || "$(answer <<<"$out")" != "$session" ]]; then
  echo "listing the open apps without Xlib ($status), not as without an X11 session ($session): [$out]"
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
