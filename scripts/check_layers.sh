#!/usr/bin/env bash
# Fails when a layer includes what lies above it: the core folders no Qt, the
# reading session and loader no widgets, nothing below the shell the shell.
set -euo pipefail
cd "$(dirname "$0")/.."
status=0
check() { # folder, forbidden include pattern, what it means
  local hits
  hits=$(grep -rnE "#include [<\"]($2)" "$1" 2>/dev/null || true)
  if [ -n "$hits" ]; then
    echo "$1 includes $3:"; echo "$hits"; status=1
  fi
}
for core in core colour special frame vision figure; do
  [ -d "$core" ] && check "$core" 'Q[A-Z][A-Za-z]*|QtCore|QtGui|QtWidgets|picture/|view/|app/' "Qt or a layer above the core"
done
check picture 'QWidget|QtWidgets|QApplication|QMessageBox|QDialog|QPrint|view/|app/' "widgets or a layer above it"
check i18n 'QWidget|QtWidgets|QApplication|picture/|view/|app/' "widgets or a layer above it"
check view 'app/' "the shell"
check cli 'view/|app/|QWidget|QApplication' "the viewer or the shell"
[ $status -eq 0 ] && echo "layers hold"
exit $status
