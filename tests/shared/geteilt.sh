#!/usr/bin/env bash
# Provides what a shared site lives on, then runs the tests there:
#   geteilt.sh sftp <tst_geteilt>   an SFTP server on 127.0.0.1 and two sshfs mounts of its folder
#   geteilt.sh smb <tst_geteilt>    Samba on 127.0.0.1:445 and two smbnetfs mounts of one share
#   geteilt.sh usb <tst_geteilt> <tst_absturz> <tst_last>   an exFAT image on a loop device
#   geteilt.sh syncthing <tst_geteilt>  two Syncthing instances on loopback keeping two folders in step
# Servers, keys, configurations and their state live in one temporary folder; nothing in a home
# folder or in the system's server configuration changes. Whatever way the script ends, the
# mounts, the servers, the loop device and that folder go. Exit code 77 (skipped) when root,
# /dev/fuse, a loop device or a program is missing; the output says which.
set -u
art=$1
shift
PATH=$PATH:/usr/sbin:/sbin

ueberspringe() {
    echo "SKIPPED: $*"
    exit 77
}
brauche() {
    local programm paket
    for programm; do
        paket=${programm#*=}
        programm=${programm%=*}
        command -v "$programm" >/dev/null || ueberspringe "$programm is missing (Debian package $paket)"
    done
}

[ "$(id -u)" = 0 ] || ueberspringe "needs root (FUSE mounts, host names in namespaces of their own, loop devices)"
[ "$art" = syncthing ] || [ -c /dev/fuse ] || ueberspringe "/dev/fuse is missing"
brauche unshare=util-linux hostname=hostname mountpoint=util-linux flock=util-linux ss=iproute2 timeout=coreutils
unshare -u true 2>/dev/null || ueberspringe "unshare -u is refused here (no UTS namespaces)"

T=$(mktemp -d /tmp/zeigerle-geteilt-XXXXXX) || exit 1
# Samba's guest works as user nobody, who must reach the share inside.
chmod 711 "$T"
einhaengungen=()
dienste=()
schleife=

aufraeumen() {
    set +e
    trap - EXIT
    trap '' INT TERM HUP
    # Programs still working in the folder (a test stopped by its time limit leaves them).
    local p ort
    for p in /proc/[0-9]*; do
        ort=$(readlink "$p/cwd" 2>/dev/null) || continue
        case $ort in "$T" | "$T"/*) kill -KILL "${p#/proc/}" 2>/dev/null ;; esac
    done
    for ort in "${einhaengungen[@]}"; do
        mountpoint -q "$ort" || continue
        fusermount3 -u "$ort" 2>/dev/null || fusermount -u "$ort" 2>/dev/null || umount -l "$ort"
    done
    for p in "${dienste[@]}"; do
        kill -TERM "$p" 2>/dev/null
    done
    for p in "${dienste[@]}"; do
        for _ in $(seq 50); do kill -0 "$p" 2>/dev/null || break; sleep 0.1; done
        kill -KILL "$p" 2>/dev/null
        wait "$p" 2>/dev/null
    done
    [ -n "$schleife" ] && losetup -d "$schleife"
    if grep -q " $T/" /proc/mounts; then
        echo "left mounted: $(grep " $T/" /proc/mounts | cut -d' ' -f2 | tr '\n' ' ')" >&2
    else
        rm -rf "$T"
    fi
}
trap aufraeumen EXIT
trap 'exit 130' INT TERM HUP

# Waits until the folder is a mount point, or the process that should mount it has ended.
warte_auf_einhaengung() {
    local ort=$1 pid=$2
    for _ in $(seq 200); do
        mountpoint -q "$ort" && return 0
        kill -0 "$pid" 2>/dev/null || return 1
        sleep 0.05
    done
    return 1
}

# The tests, stopped in time for the clean-up above to run within CTest's limit.
# On failure the servers' and clients' logs follow, as they go with the folder.
pruefe() {
    timeout -k 10 540 "$@"
    local ergebnis=$? log
    if [ $ergebnis != 0 ]; then
        for log in "$T"/*.log "$T"/samba/log/log.smbd; do
            [ -s "$log" ] || continue
            echo "--- ${log#"$T"/}, last lines:"
            tail -n 20 "$log"
        done
    fi
    return $ergebnis
}

starte_sftp() {
    brauche sshd=openssh-server ssh-keygen=openssh-client sshfs=sshfs fusermount3=fuse3
    ssh-keygen -q -t ed25519 -N '' -C zeigerle-test -f "$T/wirtsschluessel" || exit 1
    ssh-keygen -q -t ed25519 -N '' -C zeigerle-test -f "$T/nutzerschluessel" || exit 1
    cp "$T/nutzerschluessel.pub" "$T/authorized_keys"
    # The server's privilege separation needs its empty folder, which the service would make.
    [ -d /run/sshd ] || mkdir -m 755 /run/sshd
    mkdir "$T/freigabe" "$T/rechner-a" "$T/rechner-b"
    local port pid=
    for _ in $(seq 20); do
        port=$((20000 + RANDOM % 40000))
        ss -Htln "sport = :$port" 2>/dev/null | grep -q . && continue
        cat >"$T/sshd_config" <<EOF
Port $port
ListenAddress 127.0.0.1
HostKey $T/wirtsschluessel
AuthorizedKeysFile $T/authorized_keys
PidFile none
PermitRootLogin prohibit-password
AllowUsers root
PasswordAuthentication no
KbdInteractiveAuthentication no
UsePAM no
StrictModes no
X11Forwarding no
AllowTcpForwarding no
Subsystem sftp internal-sftp
EOF
        "$(command -v sshd)" -D -e -f "$T/sshd_config" 2>>"$T/sshd.log" &
        pid=$!
        for _ in $(seq 100); do
            ss -Htln "sport = :$port" 2>/dev/null | grep -q . && break
            kill -0 $pid 2>/dev/null || break
            sleep 0.05
        done
        if kill -0 $pid 2>/dev/null && ss -Htln "sport = :$port" | grep -q .; then
            dienste+=("$pid")
            break
        fi
        wait $pid 2>/dev/null
        pid=
    done
    [ -n "$pid" ] || { cat "$T/sshd.log"; echo "the SFTP server did not start"; exit 1; }
    echo "[127.0.0.1]:$port $(cut -d' ' -f1,2 "$T/wirtsschluessel.pub")" >"$T/known_hosts"
    local m
    for m in a b; do
        # sshfs's own caching left as it is: as people mount.
        sshfs -f -F /dev/null -p "$port" \
            -o IdentityFile="$T/nutzerschluessel",IdentitiesOnly=yes,BatchMode=yes \
            -o UserKnownHostsFile="$T/known_hosts",GlobalKnownHostsFile=/dev/null,StrictHostKeyChecking=yes \
            "root@127.0.0.1:$T/freigabe" "$T/rechner-$m" 2>>"$T/sshfs-$m.log" &
        pid=$!
        dienste+=("$pid")
        einhaengungen+=("$T/rechner-$m")
        warte_auf_einhaengung "$T/rechner-$m" $pid || { cat "$T"/sshfs-$m.log "$T/sshd.log"; echo "sshfs did not mount"; exit 1; }
    done
    export ZEIGERLE_ART=sshfs ZEIGERLE_SERVER=$T/freigabe ZEIGERLE_ORDNER_A=$T/rechner-a ZEIGERLE_ORDNER_B=$T/rechner-b
}

starte_smb() {
    brauche smbd=samba smbnetfs=smbnetfs fusermount=fuse3
    # Port 445 is the one the client reaches: one such test at a time on this machine.
    exec 9>/tmp/zeigerle-geteilt-smb445.lock
    flock -w 300 9 || { echo "port 445 stayed taken by another run of this test"; exit 1; }
    if ss -Htln 'sport = :445' | grep -q .; then
        ueberspringe "port 445 is taken by another server: $(ss -Htlnp 'sport = :445' | head -1)"
    fi
    local s=$T/samba
    mkdir -p "$s"/{pid,lock,state,cache,private,ncalrpc,log} "$T/freigabe"
    chmod 777 "$T/freigabe"
    cat >"$s/smb.conf" <<EOF
[global]
  server role = standalone server
  workgroup = WORKGROUP
  netbios name = ZEIGERLETEST
  interfaces = 127.0.0.1
  bind interfaces only = yes
  smb ports = 445
  disable netbios = yes
  map to guest = Bad User
  pid directory = $s/pid
  lock directory = $s/lock
  state directory = $s/state
  cache directory = $s/cache
  private dir = $s/private
  ncalrpc dir = $s/ncalrpc
  log file = $s/log/log.%m
  load printers = no
  printcap name = /dev/null
  disable spoolss = yes
[site]
  path = $T/freigabe
  guest ok = yes
  guest only = yes
  read only = no
EOF
    # In a process group of its own: on its way out smbd signals its whole group.
    smbd -F -s "$s/smb.conf" -l "$s/log" >"$s/smbd.out" 2>&1 &
    local pid=$!
    dienste+=("$pid")
    for _ in $(seq 200); do
        ss -Htln 'sport = :445' | grep -q . && break
        kill -0 $pid 2>/dev/null || break
        sleep 0.05
    done
    ss -Htln 'sport = :445' | grep -q . || { cat "$s/smbd.out" "$s"/log/log.smbd; echo "smbd did not start"; exit 1; }
    local m
    for m in a b; do
        # The client's configuration where it looks for it: under HOME.
        mkdir -p "$T/heim-$m/.smb" "$T/rechner-$m"
        cat >"$T/heim-$m/.smb/smb.conf" <<EOF
[global]
  client min protocol = SMB2
  disable netbios = yes
  name resolve order = host
EOF
        cat >"$T/heim-$m/.smb/smbnetfs.conf" <<EOF
auth "guest" ""
smb_query_browsers "false"
use_libsecret "false"
host 127.0.0.1 visible=true
EOF
        chmod 600 "$T/heim-$m/.smb/"*
        HOME=$T/heim-$m smbnetfs "$T/rechner-$m" -f -o log_file="$T/smbnetfs-$m.log" 2>>"$T/smbnetfs-$m.log" &
        pid=$!
        dienste+=("$pid")
        einhaengungen+=("$T/rechner-$m")
        warte_auf_einhaengung "$T/rechner-$m" $pid || { cat "$T/smbnetfs-$m.log"; echo "smbnetfs did not mount"; exit 1; }
        for _ in $(seq 100); do
            [ -d "$T/rechner-$m/127.0.0.1/site" ] && break
            sleep 0.1
        done
        [ -d "$T/rechner-$m/127.0.0.1/site" ] || { cat "$T/smbnetfs-$m.log" "$s"/log/log.smbd; echo "the share is not reachable"; exit 1; }
    done
    export ZEIGERLE_ART=smbnetfs ZEIGERLE_SERVER=$T/freigabe
    export ZEIGERLE_ORDNER_A=$T/rechner-a/127.0.0.1/site ZEIGERLE_ORDNER_B=$T/rechner-b/127.0.0.1/site
}

starte_usb() {
    brauche losetup=mount mkfs.exfat=exfatprogs mount.exfat-fuse=exfat-fuse fusermount=fuse3 strace=strace
    [ -e /dev/loop-control ] || ueberspringe "no loop devices (/dev/loop-control is missing)"
    truncate -s 256M "$T/stick.img" || exit 1
    mkfs.exfat -L ZEIGERLE "$T/stick.img" >"$T/mkfs.log" 2>&1 || { cat "$T/mkfs.log"; exit 1; }
    schleife=$(losetup -f --show "$T/stick.img" 2>"$T/losetup.log") ||
        ueberspringe "no free loop device: $(cat "$T/losetup.log")"
    mkdir "$T/stick"
    # exfat-fuse detaches itself; unmounting ends it.
    mount.exfat-fuse -o noatime "$schleife" "$T/stick" >"$T/exfat.log" 2>&1 || { cat "$T/exfat.log"; exit 1; }
    einhaengungen+=("$T/stick")
    mountpoint -q "$T/stick" || { echo "the stick did not mount"; exit 1; }
    mkdir "$T/stick/seiten" "$T/stick/tmp"
    echo "exFAT image on $schleife"
    export ZEIGERLE_ART=exFAT ZEIGERLE_STICK=$T/stick/seiten
}

starte_syncthing() {
    brauche syncthing=syncthing curl=curl
    # Fixed ports on addresses of their own: one such test at a time on this machine.
    exec 8>/tmp/zeigerle-geteilt-syncthing.lock
    flock -w 300 8 || { echo "the Syncthing ports stayed taken by another run of this test"; exit 1; }
    local p
    for p in 127.0.0.22:22001 127.0.0.23:22001 127.0.0.22:8384 127.0.0.23:8384; do
        ss -Htln "src $p" 2>/dev/null | grep -q . && ueberspringe "$p is taken: $(ss -Htlnp "src $p" | head -1)"
    done
    local m ip pid
    declare -A kennung
    for m in a b; do
        syncthing generate --home="$T/heim-$m" --no-default-folder >"$T/syncthing-$m.log" 2>&1 ||
            { cat "$T/syncthing-$m.log"; echo "syncthing generate failed"; exit 1; }
        kennung[$m]=$(syncthing serve --home="$T/heim-$m" --device-id) || exit 1
        mkdir "$T/rechner-$m"
    done
    # Each on an address of its own, found by that address only: no discovery, relays, NAT or
    # usage reports; nothing leaves this machine. The GUI, with the REST API, on loopback only.
    # Syncthing's defaults otherwise, written out, as a folder made here would not get them (10
    # conflict copies a file, not none), with its watcher reacting within a second.
    for m in a b; do
        [ $m = a ] && ip=127.0.0.22 || ip=127.0.0.23
        cat >"$T/heim-$m/config.xml" <<EOF
<configuration version="36">
  <folder id="site" label="site" path="$T/rechner-$m" type="sendreceive" rescanIntervalS="3600"
          fsWatcherEnabled="true" fsWatcherDelayS="1">
    <device id="${kennung[a]}"></device>
    <device id="${kennung[b]}"></device>
    <filesystemType>basic</filesystemType>
    <minDiskFree unit="%">1</minDiskFree>
    <maxConflicts>10</maxConflicts>
    <markerName>.stfolder</markerName>
    <weakHashThresholdPct>25</weakHashThresholdPct>
    <maxConcurrentWrites>2</maxConcurrentWrites>
    <order>random</order>
  </folder>
  <device id="${kennung[a]}" name="PC-A" compression="metadata" introducer="false">
    <address>tcp://127.0.0.22:22001</address>
  </device>
  <device id="${kennung[b]}" name="PC-B" compression="metadata" introducer="false">
    <address>tcp://127.0.0.23:22001</address>
  </device>
  <gui enabled="true" tls="false"><address>$ip:8384</address><apikey>zeigerle-test-$m</apikey></gui>
  <options>
    <listenAddress>tcp://$ip:22001</listenAddress>
    <globalAnnounceEnabled>false</globalAnnounceEnabled>
    <localAnnounceEnabled>false</localAnnounceEnabled>
    <relaysEnabled>false</relaysEnabled>
    <natEnabled>false</natEnabled>
    <urAccepted>-1</urAccepted>
    <autoUpgradeIntervalH>0</autoUpgradeIntervalH>
    <crashReportingEnabled>false</crashReportingEnabled>
    <startBrowser>false</startBrowser>
    <announceLANAddresses>false</announceLANAddresses>
  </options>
</configuration>
EOF
        STNOUPGRADE=1 STNORESTART=1 syncthing serve --home="$T/heim-$m" --no-browser --no-restart \
            --no-upgrade >>"$T/syncthing-$m.log" 2>&1 &
        pid=$!
        dienste+=("$pid")
    done
    # Waits until both have scanned what changed and each has everything of the other's: both
    # folders idle with nothing needed, twice in a row.
    cat >"$T/imgleichen" <<EOF
#!/usr/bin/env bash
frage() { curl -fsS --max-time 5 -H "X-API-Key: zeigerle-test-\$1" "http://\$2:8384/rest/\$3"; }
gleich() {
    local m ip andere s
    for m in a b; do
        [ \$m = a ] && ip=127.0.0.22 andere=${kennung[b]} || ip=127.0.0.23 andere=${kennung[a]}
        s=\$(frage \$m \$ip "db/status?folder=site") || return 1
        grep -q '"state": "idle"' <<<"\$s" && grep -q '"needTotalItems": 0' <<<"\$s" || return 1
        s=\$(frage \$m \$ip "db/completion?folder=site&device=\$andere") || return 1
        grep -q '"completion": 100' <<<"\$s" && grep -q '"needItems": 0' <<<"\$s" &&
            grep -q '"needDeletes": 0' <<<"\$s" || return 1
    done
}
for m in a b; do
    [ \$m = a ] && ip=127.0.0.22 || ip=127.0.0.23
    curl -fsS --max-time 5 -X POST -H "X-API-Key: zeigerle-test-\$m" "http://\$ip:8384/rest/db/scan?folder=site" >/dev/null || exit 1
done
in_folge=0
for _ in \$(seq \${1:-600}); do
    if gleich; then
        in_folge=\$((in_folge + 1))
        [ \$in_folge -ge 3 ] && exit 0
    else
        in_folge=0
    fi
    sleep 0.5
done
echo "the two Syncthing instances did not get in sync" >&2
exit 1
EOF
    chmod +x "$T/imgleichen"
    # Connected: a first file written on one side reaches the other.
    echo x >"$T/rechner-a/.zeigerle-probe"
    for _ in $(seq 300); do
        [ -e "$T/rechner-b/.zeigerle-probe" ] && break
        sleep 0.1
    done
    [ -e "$T/rechner-b/.zeigerle-probe" ] || { tail -n 20 "$T"/syncthing-*.log; echo "Syncthing did not connect"; exit 1; }
    rm "$T/rechner-a/.zeigerle-probe"
    "$T/imgleichen" || exit 1
    export ZEIGERLE_ART=Syncthing ZEIGERLE_IMGLEICHEN=$T/imgleichen
    export ZEIGERLE_ORDNER_A=$T/rechner-a ZEIGERLE_ORDNER_B=$T/rechner-b
}

case $art in
syncthing)
    starte_syncthing
    pruefe "$1" syncthingZugleich syncthingImTakt syncthingSperre
    ;;
sftp)
    starte_sftp
    pruefe "$1" zweiRechner fremdeSperre
    ;;
smb)
    starte_smb
    pruefe "$1" zweiRechner fremdeSperre
    ;;
usb)
    starte_usb
    pruefe "$1" stick stickGrossKlein
    ergebnis=$?
    # The crash rows and the hammer as they run on the local disk, with their folders on the stick.
    TMPDIR=$T/stick/tmp pruefe "$2" jederSystemaufruf einfuhrJederSystemaufruf || ergebnis=1
    TMPDIR=$T/stick/tmp pruefe "$3" "hammer:mit Sperre" || ergebnis=1
    exit $ergebnis
    ;;
*)
    echo "unknown kind: $art" >&2
    exit 2
    ;;
esac
