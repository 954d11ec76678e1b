# cmake -DEXE=<Orvane.exe> -DOUT=<folder> -P Release.cmake: puts the
# executable into the folder with a SHA256SUMS file that `sha256sum -c`
# reads.
file(MAKE_DIRECTORY ${OUT})
file(COPY_FILE ${EXE} ${OUT}/Orvane.exe)
file(SHA256 ${OUT}/Orvane.exe hash)
file(WRITE ${OUT}/SHA256SUMS "${hash}  Orvane.exe\n")
message(STATUS "${hash}  ${OUT}/Orvane.exe")
