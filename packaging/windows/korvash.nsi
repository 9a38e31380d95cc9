; Korvash's installer for 64-bit Windows, made by scripts/build_windows.sh with makensis:
;   makensis -DVERSION=0.1.0 -DVERSION4=0.1.0.0 -DPUBLISHER=... -DCOPYRIGHT=...
;            -DICON=korvash.ico -DFILES=files.nsh -DUNFILES=unfiles.nsh -DOUTFILE=setup.exe
;            korvash.nsi
; FILES installs the game folder the zip holds, file by file; UNFILES removes exactly those
; files and then their folders, if empty. Both are written from the folder's listing, so a
; new data file is packed and removed without a change here.
;
; For one player, without administrator rights: into %LOCALAPPDATA%\Programs\Korvash (or
; the folder chosen, /D= on the command line), a Start-menu entry, on request a desktop
; shortcut (a box to tick; /DESKTOP with /S), and an entry in Settings' list of apps under
; the player's own Uninstall key. /S installs and uninstalls silently. The player's own
; files (recordings wherever they were saved, and everything under %APPDATA%\Korvash) are
; never touched.
;
; Exit status of a silent run: 0 done, 2 stopped with nothing installed or uninstalled (the
; folder cannot be written, the game is running from it, the Korvash installed before could
; not be uninstalled first).

; A 64-bit installer for a 64-bit game: Windows without 64-bit support refuses it at once,
; and Wine runs it without its 32-bit half.
Target amd64-unicode
SetCompressor /SOLID lzma
ManifestDPIAware true
ManifestSupportedOS all
RequestExecutionLevel user

!include MUI2.nsh
!include FileFunc.nsh
!include LogicLib.nsh
!include Sections.nsh

!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Korvash"

Name "Korvash"
OutFile "${OUTFILE}"
InstallDir "$LOCALAPPDATA\Programs\Korvash"
; An installed Korvash is installed over where it lies.
InstallDirRegKey HKCU "${UNINSTALL_KEY}" "InstallLocation"
BrandingText "Korvash ${VERSION}"
ShowInstDetails nevershow
ShowUninstDetails nevershow

VIProductVersion "${VERSION4}"
VIFileVersion "${VERSION4}"
VIAddVersionKey /LANG=1033 "ProductName" "Korvash"
VIAddVersionKey /LANG=1033 "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=1033 "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=1033 "FileDescription" "Korvash ${VERSION} setup"
VIAddVersionKey /LANG=1033 "CompanyName" "${PUBLISHER}"
VIAddVersionKey /LANG=1033 "LegalCopyright" "${COPYRIGHT}. MIT licence."

!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!define MUI_ABORTWARNING
!define MUI_COMPONENTSPAGE_NODESC
!define MUI_FINISHPAGE_RUN "$INSTDIR\korvash.exe"
!define MUI_FINISHPAGE_RUN_TEXT "Start Korvash"

!insertmacro MUI_PAGE_COMPONENTS
!define MUI_PAGE_CUSTOMFUNCTION_LEAVE folderChosen
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "English"

; writable: whether $INSTDIR can be written, tried with a file of our own; a folder made for
; the trial is removed again.
Function writable
    ClearErrors
    CreateDirectory "$INSTDIR"
    FileOpen $0 "$INSTDIR\korvash-setup-check.tmp" w
    ${If} ${Errors}
        Push 0
    ${Else}
        FileClose $0
        Delete "$INSTDIR\korvash-setup-check.tmp"
        Push 1
    ${EndIf}
    RMDir "$INSTDIR"
FunctionEnd

; notRunning: waits until no korvash.exe runs from $INSTDIR (a running program cannot be
; opened for writing), asking the player to close it; pushes 0 when they cancel.
!macro notRunning UN
Function ${UN}notRunning
    ${Do}
        ${IfNot} ${FileExists} "$INSTDIR\korvash.exe"
            Push 1
            Return
        ${EndIf}
        ClearErrors
        FileOpen $0 "$INSTDIR\korvash.exe" a
        ${IfNot} ${Errors}
            FileClose $0
            Push 1
            Return
        ${EndIf}
        MessageBox MB_RETRYCANCEL|MB_ICONEXCLAMATION \
            "Korvash is running from $INSTDIR.$\r$\nEnd the game, then choose Retry." \
            /SD IDCANCEL IDRETRY again
        Push 0
        Return
        again:
    ${Loop}
FunctionEnd
!macroend
!insertmacro notRunning ""
!insertmacro notRunning "un."

Function folderChosen
    Call writable
    Pop $0
    ${If} $0 == 0
        MessageBox MB_OK|MB_ICONSTOP \
            "Korvash cannot be installed in $INSTDIR: the folder cannot be written.$\r$\nChoose a folder of your own, such as $LOCALAPPDATA\Programs\Korvash."
        Abort
    ${EndIf}
FunctionEnd

; Stops the installation before anything is copied.
!macro refuse TEXT
    MessageBox MB_OK|MB_ICONSTOP "${TEXT}" /SD IDOK
    SetErrorLevel 2
    Quit
!macroend

Section "Korvash" game
    SectionIn RO
    ; Checked again here: a silent installation shows no folder page.
    Call writable
    Pop $0
    ${If} $0 == 0
        !insertmacro refuse "Korvash cannot be installed in $INSTDIR: the folder cannot be written."
    ${EndIf}
    Call notRunning
    Pop $0
    ${If} $0 == 0
        !insertmacro refuse "Korvash was not installed: it is running from $INSTDIR."
    ${EndIf}
    ; A Korvash installed before (this version or another, here or elsewhere) is uninstalled
    ; first, by its own uninstaller, so no file of an older version is left behind. Run in
    ; place (_?=), it waits and leaves itself, which goes next.
    ReadRegStr $1 HKCU "${UNINSTALL_KEY}" "InstallLocation"
    ${If} $1 != ""
    ${AndIf} ${FileExists} "$1\uninstall.exe"
        ExecWait '"$1\uninstall.exe" /S _?=$1' $2
        ${If} $2 != 0
            !insertmacro refuse "Korvash was not installed: the Korvash in $1 could not be uninstalled first."
        ${EndIf}
        Delete "$1\uninstall.exe"
        RMDir "$1"
    ${EndIf}

    SetOutPath "$INSTDIR"
    !include "${FILES}"
    WriteUninstaller "$INSTDIR\uninstall.exe"
    CreateShortcut "$SMPROGRAMS\Korvash.lnk" "$INSTDIR\korvash.exe" "" "$INSTDIR\korvash.exe" 0 \
        SW_SHOWNORMAL "" "A horizontally scrolling space shooter"
SectionEnd

Section /o "Desktop shortcut" desktopShortcut
    CreateShortcut "$DESKTOP\Korvash.lnk" "$INSTDIR\korvash.exe" "" "$INSTDIR\korvash.exe" 0 \
        SW_SHOWNORMAL "" "A horizontally scrolling space shooter"
SectionEnd

; Settings' list of apps: the entry, its size in KiB (the files the sections copy).
Section "-register"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayName" "Korvash"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "Publisher" "${PUBLISHER}"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\korvash.exe,0"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
    WriteRegStr HKCU "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
    WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoModify" 1
    WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoRepair" 1
    SectionGetSize ${game} $0
    WriteRegDWORD HKCU "${UNINSTALL_KEY}" "EstimatedSize" $0
SectionEnd

; After the sections: it names one.
Function .onInit
    ${GetParameters} $0
    ClearErrors
    ${GetOptions} $0 "/DESKTOP" $1
    ${IfNot} ${Errors}
        !insertmacro SelectSection ${desktopShortcut}
    ${EndIf}
FunctionEnd

; A file that could not be copied (a full disk, say) ends the installation: what was copied
; goes again, so nothing is left half-installed.
Function .onInstFailed
    Delete "$SMPROGRAMS\Korvash.lnk"
    Delete "$DESKTOP\Korvash.lnk"
    !include "${UNFILES}"
    Delete "$INSTDIR\uninstall.exe"
    RMDir "$INSTDIR"
FunctionEnd

Section "Uninstall"
    Call un.notRunning
    Pop $0
    ${If} $0 == 0
        MessageBox MB_OK|MB_ICONSTOP "Korvash was not uninstalled: it is running from $INSTDIR." /SD IDOK
        SetErrorLevel 2
        Quit
    ${EndIf}
    Delete "$SMPROGRAMS\Korvash.lnk"
    Delete "$DESKTOP\Korvash.lnk"
    !include "${UNFILES}"
    Delete "$INSTDIR\uninstall.exe"
    RMDir "$INSTDIR"
    DeleteRegKey HKCU "${UNINSTALL_KEY}"
SectionEnd
