object DemoForm: TDemoForm
  Left = 0
  Top = 0
  Width = 360
  Height = 200
  Caption = '演示 Demo'
  Color = clBtnFace
  Font.Charset = GB2312_CHARSET
  Font.Color = clWindowText
  Font.Height = -12
  Font.Name = '宋体'
  Font.Style = []
  OldCreateOrder = False
  Position = poScreenCenter
  OnShow = FormShow
  PixelsPerInch = 96
  TextHeight = 12
  object Panel1: TPanel
    Left = 0
    Top = 0
    Width = 360
    Height = 200
    Align = alClient
    TabOrder = 0
    object Label1: TLabel
      Left = 16
      Top = 16
      Width = 60
      Height = 12
      Caption = '明文数据：'
    end
    object ResultLabel: TLabel
      Left = 16
      Top = 112
      Width = 200
      Height = 12
      AutoSize = False
      Caption = 'no click yet'
    end
    object Picture1: TImage
      Left = 280
      Top = 16
      Width = 40
      Height = 40
      AutoSize = True
      Picture.Resource = 'button-close'
    end
    object Edit1: TEdit
      Left = 16
      Top = 40
      Width = 200
      Height = 20
      TabOrder = 1
      Text = 'Keltmere'
      OnChange = Edit1Change
    end
    object Button1: TButton
      Left = 16
      Top = 72
      Width = 90
      Height = 25
      Caption = '复制 Copy'
      TabOrder = 0
      OnClick = Button1Click
    end
  end
end
