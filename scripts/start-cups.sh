#!/usr/bin/env bash
# Starts the print spooler with a PDF queue "PDF" as the default printer, for the tests that
# print through a real spooler. Needs root; without it, or without CUPS, it says why and
# leaves the machine as it is (those tests then skip).
# Prints the folder where the queue writes its PDF files (cups-pdf's "Out" setting).
set -uo pipefail

if [ "$(id -u)" -ne 0 ]; then
  echo "start-cups: not root, the PDF print queue is not set up" >&2
  exit 0
fi
if ! command -v cupsd >/dev/null || [ ! -x /usr/lib/cups/backend/cups-pdf ]; then
  echo "start-cups: cups or printer-driver-cups-pdf is not installed" >&2
  exit 0
fi

running() { lpstat -r 2>/dev/null | grep -q 'scheduler is running'; }

if ! running; then
  mkdir -p /run/cups
  cupsd || { echo "start-cups: cupsd did not start" >&2; exit 0; }
  for _ in $(seq 50); do
    running && break
    sleep 0.1
  done
fi

if ! lpstat -p PDF >/dev/null 2>&1; then
  lpadmin -p PDF -v cups-pdf:/ -E -m lsb/usr/cups-pdf/CUPS-PDF_opt.ppd \
    || { echo "start-cups: the PDF queue could not be added" >&2; exit 0; }
fi
cupsenable PDF >/dev/null 2>&1 || true
cupsaccept PDF >/dev/null 2>&1 || true
lpoptions -d PDF >/dev/null

# Where cups-pdf writes: its "Out" folder, ${HOME} being the submitting user's home as the
# system knows it.
home=$(getent passwd "$(id -un)" | cut -d: -f6)
out=$(sed -n 's/^[[:space:]]*Out[[:space:]]\+//p' /etc/cups/cups-pdf.conf 2>/dev/null | tail -n 1)
out=${out:-'${HOME}/PDF'}
echo "${out//\$\{HOME\}/${home:-$HOME}}"
