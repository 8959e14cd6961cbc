; The Windows installer of Velmaris Sky, and the uninstaller it writes.
; The build passes: VERSION (major.minor.patch), SCREENSAVER (the built .scr),
; ICON, PUBLISHER, WEBSITE and OUTFILE.
;
; The registered uninstall commands run the uninstaller in place (_?=), not as
; the copy in the temporary folder that NSIS would start and not wait for: so
; their caller gets the uninstall's own exit code once all is done.
Unicode true
SetCompressor /SOLID lzma
RequestExecutionLevel admin
ManifestSupportedOS all

!include MUI2.nsh
!include LogicLib.nsh
!include x64.nsh
!include FileFunc.nsh

!define PRODUCT "Velmaris Sky"
!define SCR_NAME "VelmarisSkyScreensaver.scr"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\VelmarisSky"
!define UNINSTALLER_DIR "$PROGRAMFILES\${PRODUCT}"
!define UNINSTALLER "${UNINSTALLER_DIR}\Uninstall.exe"
!define UNINSTALL_IN_PLACE '"${UNINSTALLER}" _?=${UNINSTALLER_DIR}'
!define QUIET_UNINSTALL_IN_PLACE '"${UNINSTALLER}" /S _?=${UNINSTALLER_DIR}'
!define DESKTOP_KEY "Control Panel\Desktop"
!define UNINSTALLER_REMOVAL "VelmarisSkyUninstallerRemoval"
!define ERROR_ELEVATION_REQUIRED 740
!define ERROR_ALREADY_EXISTS 183
!define ERROR_SHARING_VIOLATION 32
!define ERROR_FILE_NOT_FOUND 2
!define ERROR_PATH_NOT_FOUND 3
!define MOVEFILE_REPLACE_EXISTING 1
!define HANDLE_FLAG_INHERIT 1
!define SYNCHRONIZE 0x00100000
!define STARTF_USESTDHANDLES 0x100
!define CREATE_NO_WINDOW 0x08000000
!define SPI_SETSCREENSAVEACTIVE 17
!define SPIF_UPDATEINIFILE_SENDCHANGE 3

Name "${PRODUCT}"
OutFile "${OUTFILE}"
BrandingText "${PRODUCT} ${VERSION}"
ShowInstDetails show
ShowUninstDetails show

VIProductVersion "${VERSION}.0"
VIFileVersion "${VERSION}.0"
VIAddVersionKey /LANG=0 "ProductName" "${PRODUCT}"
VIAddVersionKey /LANG=0 "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=0 "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=0 "FileDescription" "${PRODUCT} Setup"
VIAddVersionKey /LANG=0 "CompanyName" "${PUBLISHER}"
VIAddVersionKey /LANG=0 "LegalCopyright" "${PUBLISHER}"
VIAddVersionKey /LANG=0 "OriginalFilename" "VelmarisSkySetup.exe"

!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!define MUI_ABORTWARNING

!define MUI_WELCOMEPAGE_TEXT "Setup installs the ${PRODUCT} screensaver, an animated aurora over a quiet night sky, for every user of this computer.$\r$\n$\r$\nWhen it is done, the Screen Saver Settings open with ${PRODUCT} selected.$\r$\n$\r$\n$_CLICK"
!insertmacro MUI_PAGE_WELCOME
!define MUI_DIRECTORYPAGE_TEXT_TOP "Windows looks for screensavers in its system folder, so Setup installs ${PRODUCT} there. The folder cannot be changed."
!define MUI_PAGE_CUSTOMFUNCTION_SHOW FixInstallFolder
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!define MUI_FINISHPAGE_RUN
!define MUI_FINISHPAGE_RUN_TEXT "Open the Screen Saver Settings"
!define MUI_FINISHPAGE_RUN_FUNCTION OpenScreenSaverSettings
!insertmacro MUI_PAGE_FINISH

!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES

!insertmacro MUI_LANGUAGE "English"

; The folder where Windows looks for 32-bit screensavers: system32 on 32-bit
; Windows, SysWOW64 on 64-bit Windows.
!macro SCREENSAVER_FOLDER prefix
Function ${prefix}ScreensaverFolder
    ${If} ${RunningX64}
        Push "$WINDIR\SysWOW64"
    ${Else}
        Push "$SYSDIR"
    ${EndIf}
FunctionEnd
!macroend
!insertmacro SCREENSAVER_FOLDER ""
!insertmacro SCREENSAVER_FOLDER "un."

; One setup or uninstall at a time: a second one started meanwhile says so and ends.
!macro SINGLE_RUN_GUARD
    System::Call 'kernel32::CreateMutexW(p 0, i 0, t "VelmarisSkySetup") p .r0 ?e'
    Pop $1
    ${If} $1 = ${ERROR_ALREADY_EXISTS}
        MessageBox MB_OK|MB_ICONEXCLAMATION "${PRODUCT} Setup is already running." /SD IDOK
        SetErrorLevel ${ERROR_ALREADY_EXISTS}
        Quit
    ${EndIf}
!macroend

; ASSUMED_ACCOUNT_TYPE (Setup and the uninstaller it writes) and
; ASSUMED_UNINSTALL_ACCOUNT_TYPE (the uninstaller only), given at build time,
; stand for the answer of Windows (for the tests: Wine calls every user an
; administrator).
!ifndef ASSUMED_ACCOUNT_TYPE
    !define ASSUMED_ACCOUNT_TYPE ""
!endif
!ifndef ASSUMED_UNINSTALL_ACCOUNT_TYPE
    !define ASSUMED_UNINSTALL_ACCOUNT_TYPE "${ASSUMED_ACCOUNT_TYPE}"
!endif
!macro REQUIRE_ADMINISTRATOR assumed
!if "${assumed}" != ""
    StrCpy $0 "${assumed}"
!else
    UserInfo::GetAccountType
    Pop $0
!endif
    ${If} $0 != "Admin"
        MessageBox MB_OK|MB_ICONSTOP "${PRODUCT} Setup needs administrator rights: it writes to the Windows system folder. Run it again as an administrator." /SD IDOK
        SetErrorLevel ${ERROR_ELEVATION_REQUIRED}
        Quit
    ${EndIf}
!macroend

Function .onInit
    !insertmacro SINGLE_RUN_GUARD
    !insertmacro REQUIRE_ADMINISTRATOR "${ASSUMED_ACCOUNT_TYPE}"
    Call ScreensaverFolder
    Pop $INSTDIR
FunctionEnd

Function un.onInit
    !insertmacro SINGLE_RUN_GUARD
    !insertmacro REQUIRE_ADMINISTRATOR "${ASSUMED_UNINSTALL_ACCOUNT_TYPE}"
FunctionEnd

Function FixInstallFolder
    FindWindow $0 "#32770" "" $HWNDPARENT
    GetDlgItem $1 $0 1019
    EnableWindow $1 0
    GetDlgItem $1 $0 1001
    EnableWindow $1 0
FunctionEnd

; As right-click > Install does: the settings open with this screensaver selected.
Function OpenScreenSaverSettings
    ${DisableX64FSRedirection}
    Exec '"$SYSDIR\rundll32.exe" desk.cpl,InstallScreenSaver $INSTDIR\${SCR_NAME}'
    ${EnableX64FSRedirection}
FunctionEnd

; Changes the installed .scr in one step: replaces it by the file named on
; the stack, or deletes it when the name is empty. A running screensaver
; holds the file: then it waits, and asks. A file that is gone already (or
; whose folder is) counts as deleted. Leaves "done" or "in use" on the stack.
!macro CHANGE_SCREENSAVER_FILE prefix
Function ${prefix}ChangeScreensaverFile
    Exch $2
    Call ${prefix}ScreensaverFolder
    Pop $5
    StrCpy $5 "$5\${SCR_NAME}"
    StrCpy $4 0
    ${Do}
        ${If} $2 == ""
            System::Call 'kernel32::DeleteFileW(t r5) i .r3 ?e'
            Pop $6
            ${If} $6 = ${ERROR_FILE_NOT_FOUND}
            ${OrIf} $6 = ${ERROR_PATH_NOT_FOUND}
                StrCpy $3 1
            ${EndIf}
        ${Else}
            System::Call 'kernel32::MoveFileExW(t r2, t r5, i ${MOVEFILE_REPLACE_EXISTING}) i .r3'
        ${EndIf}
        ${If} $3 <> 0
            StrCpy $2 "done"
            ${Break}
        ${EndIf}
        ${If} $4 < 30
            DetailPrint "${SCR_NAME} is in use; waiting for it to end..."
            Sleep 1000
            IntOp $4 $4 + 1
        ${Else}
            MessageBox MB_RETRYCANCEL|MB_ICONEXCLAMATION "${PRODUCT} is running, so its file cannot be changed. End the screensaver, then choose Retry." /SD IDCANCEL IDRETRY try_again
            StrCpy $2 "in use"
            ${Break}
            try_again:
        ${EndIf}
    ${Loop}
    Exch $2
FunctionEnd
!macroend
!insertmacro CHANGE_SCREENSAVER_FILE ""
!insertmacro CHANGE_SCREENSAVER_FILE "un."

; An uninstaller that has just ended may still be having its file removed
; (see un.RemoveUninstaller): that removal ends first (within 30 seconds), so
; that it cannot take the new uninstaller.
Function WaitForUninstallerRemoval
    StrCpy $1 0
    ${Do}
        System::Call 'kernel32::OpenMutexW(i ${SYNCHRONIZE}, i 0, t "${UNINSTALLER_REMOVAL}") p .r0'
        ${If} $0 = 0
        ${OrIf} $1 >= 300
            ${Break}
        ${EndIf}
        System::Call 'kernel32::CloseHandle(p r0)'
        Sleep 100
        IntOp $1 $1 + 1
    ${Loop}
FunctionEnd

Section "Velmaris Sky"
    SetOutPath $INSTDIR
    ; The new file is written whole under a temporary name in the same folder
    ; before it takes the old one's place.
    GetTempFileName $0 $INSTDIR
    File "/oname=$0" "${SCREENSAVER}"
    Push $0
    Call ChangeScreensaverFile
    Pop $1
    ${If} $1 != "done"
        Delete $0
        SetErrorLevel ${ERROR_SHARING_VIOLATION}
        Abort "${PRODUCT} is running; nothing was changed."
    ${EndIf}
    Call WaitForUninstallerRemoval
    CreateDirectory "${UNINSTALLER_DIR}"
    WriteUninstaller "${UNINSTALLER}"

    ; The size of the two files in kilobytes, rounded up.
    ${GetSize} "$INSTDIR" "/M=${SCR_NAME} /S=0B /G=0" $0 $1 $2
    ${GetSize} "${UNINSTALLER_DIR}" "/S=0B /G=0" $1 $2 $3
    IntOp $0 $0 + $1
    IntOp $0 $0 + 1023
    IntOp $0 $0 / 1024
    WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayName" "${PRODUCT}"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "Publisher" "${PUBLISHER}"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "URLInfoAbout" "${WEBSITE}"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\${SCR_NAME},0"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "UninstallString" '${UNINSTALL_IN_PLACE}'
    WriteRegStr HKLM "${UNINSTALL_KEY}" "QuietUninstallString" '${QUIET_UNINSTALL_IN_PLACE}'
    WriteRegDWORD HKLM "${UNINSTALL_KEY}" "EstimatedSize" $0
    WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoModify" 1
    WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoRepair" 1
SectionEnd

; The current user's screensaver setting, when it names the removed file (in
; the long or short form given on the stack), is turned off rather than left
; naming a missing file.
Function un.TurnOffOurScreensaver
    Pop $0
    Pop $1
    ReadRegStr $2 HKCU "${DESKTOP_KEY}" "SCRNSAVE.EXE"
    ${If} $2 == ""
        Return
    ${EndIf}
    ${If} $2 == $0
    ${OrIf} $2 == $1
        DeleteRegValue HKCU "${DESKTOP_KEY}" "SCRNSAVE.EXE"
        System::Call 'user32::SystemParametersInfoW(i ${SPI_SETSCREENSAVEACTIVE}, i 0, p 0, i ${SPIF_UPDATEINIFILE_SENDCHANGE})'
        DetailPrint "The screensaver is turned off."
    ${EndIf}
FunctionEnd

; The uninstaller's file and folder go. The file of a running program cannot
; be deleted, as this one's when run in place: then a command interpreter
; deletes them once this process has ended, which it learns from the end of a
; pipe whose writing end only this process holds (and never closes). Until
; it is done it holds UNINSTALLER_REMOVAL, for which Setup waits. Should the
; interpreter not start, they go at the next restart.
Function un.RemoveUninstaller
    Delete "${UNINSTALLER}"
    RMDir "${UNINSTALLER_DIR}"
    ${IfNot} ${FileExists} "${UNINSTALLER}"
        Return
    ${EndIf}
    System::Call 'kernel32::CreatePipe(*p .r0, *p .r1, p 0, i 0)'
    System::Call 'kernel32::SetHandleInformation(p r0, i ${HANDLE_FLAG_INHERIT}, i ${HANDLE_FLAG_INHERIT})'
    System::Call 'kernel32::CreateMutexW(p 0, i 0, t "${UNINSTALLER_REMOVAL}") p .r3'
    System::Call 'kernel32::SetHandleInformation(p r3, i ${HANDLE_FLAG_INHERIT}, i ${HANDLE_FLAG_INHERIT})'
    System::Call '*(i 68, p 0, p 0, p 0, i 0, i 0, i 0, i 0, i 0, i 0, i 0, i ${STARTF_USESTDHANDLES}, &i2 0, &i2 0, p 0, p r0, p 0, p 0) p .r4'
    System::Call '*(p 0, p 0, i 0, i 0) p .r5'
    StrCpy $6 '"$SYSDIR\cmd.exe" /d /q /c "set /p _= & del /f /q "${UNINSTALLER}" & rmdir "${UNINSTALLER_DIR}""'
    System::Call 'kernel32::CreateProcessW(p 0, t r6, p 0, p 0, i 1, i ${CREATE_NO_WINDOW}, p 0, t "$SYSDIR", p r4, p r5) i .r7'
    ${If} $7 <> 0
        System::Call '*$5(p .r8, p .r9)'
        System::Call 'kernel32::CloseHandle(p r8)'
        System::Call 'kernel32::CloseHandle(p r9)'
    ${Else}
        Delete /REBOOTOK "${UNINSTALLER}"
        RMDir /REBOOTOK "${UNINSTALLER_DIR}"
    ${EndIf}
    System::Call 'kernel32::CloseHandle(p r0)'
    System::Call 'kernel32::CloseHandle(p r3)'
    System::Free $4
    System::Free $5
FunctionEnd

Section "Uninstall"
    Call un.ScreensaverFolder
    Pop $0
    StrCpy $0 "$0\${SCR_NAME}"
    GetFullPathName /SHORT $1 $0
    Push ""
    Call un.ChangeScreensaverFile
    Pop $2
    ${If} $2 != "done"
        SetErrorLevel ${ERROR_SHARING_VIOLATION}
        Abort "${PRODUCT} is running; nothing was removed."
    ${EndIf}
    Push $1
    Push $0
    Call un.TurnOffOurScreensaver
    DeleteRegKey HKLM "${UNINSTALL_KEY}"
    Call un.RemoveUninstaller
SectionEnd
