#!/bin/sh
# Installs the Debian 12 packages the build, the program and the tests need.
# Packages already present are left alone; run as root.
set -e
PACKAGES="cmake g++ make pkg-config libwxgtk3.2-dev libplist-dev libglib2.0-dev \
libgtk-3-dev libgtest-dev libgmock-dev xvfb xauth openbox x11-utils x11-apps \
imagemagick unzip zip gettext libcairo2-dev fonts-dejavu-core xdg-utils libxtst-dev"
missing=""
for p in $PACKAGES; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing="$missing $p"
done
if [ -n "$missing" ]; then
  export DEBIAN_FRONTEND=noninteractive
  apt-get update
  apt-get install -y --no-install-recommends $missing
fi
