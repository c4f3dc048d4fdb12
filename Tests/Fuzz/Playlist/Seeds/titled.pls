[playlist]
File1=a.mp3
Title1="One"
Length1=-1
File2=E:\b.mp3
NumberOfEntries=2
Version=2
