#!/usr/bin/env bash
# sign.sh FILE: gives FILE (an .exe or an .msi) an Authenticode signature with the
# certificate in QUILLORA_SIGN_PFX (a PKCS#12 file), whose password osslsigncode reads
# from the file QUILLORA_SIGN_PASSWORD_FILE; with an RFC 3161 timestamp from
# QUILLORA_SIGN_TIMESTAMP_URL when that is set. The signed file is written beside FILE
# and replaces it only when signing succeeded, so a failure leaves FILE as it was.
set -euo pipefail
[ $# -eq 1 ] || { echo "usage: $0 FILE" >&2; exit 2; }
file=$1
pfx=${QUILLORA_SIGN_PFX:?QUILLORA_SIGN_PFX names the PKCS#12 certificate}
passfile=${QUILLORA_SIGN_PASSWORD_FILE:?QUILLORA_SIGN_PASSWORD_FILE names the file that holds its password}
url=${QUILLORA_SIGN_TIMESTAMP_URL:-}

tmp="$file.signing.$$"
log=$(mktemp)
trap 'rm -f "$tmp" "$log"' EXIT
args=(sign -pkcs12 "$pfx" -readpass "$passfile" -h sha256 -n Quillora -in "$file" -out "$tmp")
[ -z "$url" ] || args+=(-ts "$url")
if ! osslsigncode "${args[@]}" >"$log" 2>&1; then
    if grep -qiE 'PKCS#?12|password|mac verify' "$log"; then
        reason="the password in QUILLORA_SIGN_PASSWORD_FILE does not open $pfx (wrong password, or not a PKCS#12 file)"
    elif [ -n "$url" ] && grep -qiE 'timestamp|time-stamp' "$log"; then
        reason="no timestamp from $url"
    else
        reason="osslsigncode failed"
    fi
    echo "Cannot sign $(basename "$file"): $reason." >&2
    sed 's/^/    osslsigncode: /' "$log" >&2
    exit 1
fi
mv "$tmp" "$file"
